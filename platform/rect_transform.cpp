/*
 * Converts between the anchored position and the object's local position. Once placed, the two
 * differ by a stored reference point; before that, the anchored position is only held as pending.
 */
#include "platform/rect_transform.h"

#include "platform/object.h"

namespace engine {

void RectTransform::change(Vec2& field, Vec2 v) {
  if (field == v) return;
  field = v;
  layoutChanged();
}

void RectTransform::setAnchorMin(Vec2 v) { change(anchorMin_, v); }
void RectTransform::setAnchorMax(Vec2 v) { change(anchorMax_, v); }
void RectTransform::setPivot(Vec2 v) { change(pivot_, v); }
void RectTransform::setSizeDelta(Vec2 v) { change(sizeDelta_, v); }

// The position goes last: on a placed rectangle it is resolved against the anchors just set.
void RectTransform::set(Vec2 anchorMinV, Vec2 anchorMaxV, Vec2 anchored, Vec2 size) {
  setAnchorMin(anchorMinV);
  setAnchorMax(anchorMaxV);
  setSizeDelta(size);
  setAnchoredPosition(anchored);
}

void RectTransform::stretch(float margin) { set({0, 0}, {1, 1}, {0, 0}, {-2 * margin, -2 * margin}); }

// Anchors 0 to 1 with pivot 0.5 give fraction 0.5; in a parent spanning -100 to 100 that is 0.
Vec2 RectTransform::anchorReference() const {
  Object* parent = object().parent();
  RectTransform* pr = parent ? parent->builtin<RectTransform>() : nullptr;
  if (!pr) return {0, 0};
  Rect r = pr->rect();
  Vec2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
         anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  return {r.x + a.x * r.w, r.y + a.y * r.h};
}

Vec2 RectTransform::anchoredPosition() const {
  if (!placed_) return pendingAnchored_;
  Vec3 p = object().localPosition();
  // Uses the stored reference, so a parent's resize alone does not alter the value read.
  return Vec2{p.x, p.y} - lastReference_;
}

void RectTransform::setAnchoredPosition(Vec2 p) {
  if (!placed_) {
    // Where it goes is worked out when the UI is next laid out.
    if (!(pendingAnchored_ == p)) layoutChanged();
    pendingAnchored_ = p;
    return;
  }
  Vec2 ref = anchorReference();
  lastReference_ = ref;
  Vec3 lp = object().localPosition();
  lp.x = ref.x + p.x;
  lp.y = ref.y + p.y;
  object().setLocalPosition(lp);
}

}  // namespace engine
