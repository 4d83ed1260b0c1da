/*
 * Keeps the scene tree: ownership, activity, and the transform with its cached world values. A
 * parent owns its children through their unique_ptr, while the child's link upward is a plain
 * pointer. Local setters ignore equal values, then mark the subtree out of date; the next read
 * works the values out again through the parents. Structure, layout and activity changes are
 * reported to the engine, which runs the component hooks.
 */
#include "platform/object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/grid_layout.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/line_renderer.h"
#include "platform/rect_transform.h"

namespace engine {
namespace {
// Zero degrees returns the point untouched, free of rounding. Otherwise the turn is
// counter-clockwise: (1, 0) by 90 becomes about (0, 1), and z is kept.
Vec3 rotateZ(Vec3 p, float degrees) {
  if (degrees == 0) return p;
  float r = degrees * std::numbers::pi_v<float> / 180.f;
  float c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}
// An axis scaled to zero has no inverse; 0 keeps infinities and NaN out of the transforms.
float safeDiv(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

Object::Object(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {
  id_ = HandleTable::add(this);
}

Object::~Object() {
  // Children and components go first, so that every handle of the subtree reads empty.
  children_.clear();
  for (auto& c : components_) HandleTable::remove(c->id_);
  components_.clear();
  HandleTable::remove(id_);
}

// The hidden root reads as null, so its transform never enters the world values. Code that needs
// the real link, such as the activity check, uses parent_ directly.
Object* Object::parent() const { return parent_ && !parent_->isRoot_ ? parent_ : nullptr; }

int Object::siblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return int(i);
  return 0;
}

Object* Object::findChild(const std::string& name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

Object* Object::findInSubtree(const std::string& name) {
  if (name_ == name) return this;
  for (auto& c : children_)
    if (auto* hit = c->findInSubtree(name)) return hit;
  return nullptr;
}

void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActive();
}

void Object::refreshActive() {
  // Active only if this object's own flag and its parent's derived state both are; under an
  // inactive parent, setActive(true) just records the flag and announces nothing.
  bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now)
    engine_->deliverActivation(*this);
  else
    engine_->deliverDeactivation(*this);
}

// The owning pointer is moved out before its slot is erased, since erasing a filled slot would
// destroy this object. An object not found in a parent's list is only linked: its ownership stays
// where it is. No cycle check is made here.
void Object::setParentRaw(Object* parent) {
  engine_->noteStructureChange();
  std::unique_ptr<Object> self;
  if (parent_) {
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
    if (it != sib.end()) {
      self = std::move(*it);
      sib.erase(it);
    }
  }
  parent_ = parent;
  if (self) parent->children_.push_back(std::move(self));
  transformChanged();
}

void Object::setParent(Object* parent, bool worldPositionStays) {
  Object* target = parent;
  if (!target) {
    // Top level of the scene this object lives in (the kept root keeps its own).
    Object* root = parent_;
    while (root && !root->isRoot_) root = root->parent_;
    target = root ? root : &engine_->sceneRoot();
  }
  // Already under the target: it keeps its place among its siblings instead of moving to the end.
  if (target == parent_ || target == this) return;
  for (Object* up = target; up; up = up->parent_)
    if (up == this) return;  // would make a cycle
  // Read before the move, because afterwards these would be worked out through the new parent.
  Vec3 world = position();
  Vec3 scale = lossyScale();
  float rot = worldRotation();
  setParentRaw(target);
  if (worldPositionStays) {
    Object* p = this->parent();
    Vec3 ps = p ? p->lossyScale() : Vec3{1, 1, 1};
    // Dividing out the new parent's scale keeps the product: world scale 2 under a parent of scale
    // 4 gives local 0.5.
    setLocalScale({safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)});
    setLocalRotation(rot - (p ? p->worldRotation() : 0.f));
    setPosition(world);
  }
  refreshActive();
}

void Object::setLocalPosition(Vec3 p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  localTransformChanged();
}

void Object::setLocalScale(Vec3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  localTransformChanged();
}

void Object::setLocalRotation(float degrees) {
  if (degrees == localRotation_) return;
  localRotation_ = degrees;
  localTransformChanged();
}

void Object::localTransformChanged() {
  // The layout places canvases and the cells of a grid outright: moved by anything else, they
  // go back at the next layout.
  if (builtins_[Canvas::kBuiltinKind] ||
      (builtins_[RectTransform::kBuiltinKind] && builtin<RectTransform>()->driven()))
    engine_->noteLayoutChange();
  transformChanged();
}

void Object::transformChanged() {
  // A stale object has no descendant with a kept value, because filling a cache fills those of its
  // parents first. Without that rule this early return would leave old values below.
  if (!world_.valid && !world_.pointValid) return;
  world_.valid = false;
  world_.pointValid = false;
  for (auto& child : children_) child->transformChanged();
}

// Worked out exactly as from scratch, step for step, so a kept value is the very number a
// fresh one would be.
const Object::WorldCache& Object::world() const {
  if (world_.valid) return world_;
  Object* up = parent();
  world_.position = up ? up->localToWorld(localPosition_) : localPosition_;
  Vec3 s = up ? up->lossyScale() : Vec3{1, 1, 1};
  world_.scale = {s.x * localScale_.x, s.y * localScale_.y, s.z * localScale_.z};
  world_.rotation = localRotation_ + (up ? up->worldRotation() : 0.f);
  world_.valid = true;
  return world_;
}

// Scale, then rotate, then move, then the same through each parent. With scale 2, rotation 90 and
// position (10, 0), the point (1, 0) goes to (2, 0), (0, 2) and (10, 2). One point is remembered;
// asking for another replaces it.
Vec3 Object::localToWorld(Vec3 p) const {
  if (world_.pointValid && p == world_.pointLocal) return world_.pointWorld;
  Vec3 q = rotateZ({p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z}, localRotation_) +
           localPosition_;
  Object* up = parent();
  Vec3 out = up ? up->localToWorld(q) : q;
  // Kept only while the way up is known to be unchanged.
  world();
  world_.pointLocal = p;
  world_.pointWorld = out;
  world_.pointValid = true;
  return out;
}

// Undoes localToWorld in reverse order, outermost parent first: (10, 2) in that example returns to
// (1, 0).
Vec3 Object::worldToLocal(Vec3 p) const {
  Object* up = parent();
  Vec3 q = up ? up->worldToLocal(p) : p;
  q = rotateZ(q - localPosition_, -localRotation_);
  return {safeDiv(q.x, localScale_.x), safeDiv(q.y, localScale_.y), safeDiv(q.z, localScale_.z)};
}

Vec3 Object::position() const { return world().position; }

void Object::setPosition(Vec3 world) {
  Object* up = parent();
  setLocalPosition(up ? up->worldToLocal(world) : world);
}

Vec3 Object::lossyScale() const { return world().scale; }

float Object::worldRotation() const { return world().rotation; }

void Object::attachComponent(std::unique_ptr<Component> c) {
  c->object_ = this;
  c->id_ = HandleTable::add(c.get());
  Component& ref = *c;
  int kind = ref.builtinKind();
  // The first component of a kind keeps the slot; later ones are still found through components().
  if (kind >= 0 && kind < kBuiltinKinds && !builtins_[kind]) builtins_[kind] = &ref;
  if (kind == Image::kBuiltinKind || kind == Label::kBuiltinKind || kind == LineRenderer::kBuiltinKind)
    drawn_.push_back({kind, &ref});
  if (kind == RectTransform::kBuiltinKind || kind == Canvas::kBuiltinKind ||
      kind == GridLayout::kBuiltinKind || kind == Camera::kBuiltinKind)
    engine_->noteLayoutChange();
  // Owned by the list before the hooks run, so onCreate can already find it with getComponent. The
  // reference stays good because only the pointer moves.
  components_.push_back(std::move(c));
  if (activeInHierarchy_ && !engine_->hooksSuspended()) {
    // A component added to a live object is created (and enabled) at once.
    ref.created_ = true;
    ref.onCreate();
    engine_->componentEnabledChanged(ref);
  }
}

}  // namespace engine
