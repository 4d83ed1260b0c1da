#pragma once
// A scene object: a name, an active flag, a parent, children in order, a transform
// (position, scale, rotation about the axis into the screen) and components.
// Whether an object is active in the hierarchy is derived from its parents and announced to
// its components only when it changes. World values of the transform are worked out from
// the parents when first asked for and kept until a local value on the way up changes, so a
// scene that stands still costs nothing to place.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace engine {

class Engine;

class Object {
 public:
  Object(Engine& engine, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  HandleTable::Id handleId() const { return id_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  /// Destroy was asked for (it happens between frames).
  bool destroyPending() const { return destroyPending_; }

  /// The parent, or null for a top-level object of the scene.
  Object* parent() const;
  /// Moves this object under `parent` (null: top level of its scene), as the last child.
  /// With `worldPositionStays` the world position and scale are kept.
  void setParent(Object* parent, bool worldPositionStays = true);
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  int siblingIndex() const;
  /// The first direct child with that name, or null.
  Object* findChild(const std::string& name) const;
  /// The first object with that name in this subtree (depth first, this object included).
  Object* findInSubtree(const std::string& name);

  // Transform. Local values are relative to the parent; world values are derived.
  const Vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  const Vec3& localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);
  /// Degrees, counter-clockwise on screen.
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees);
  Vec3 position() const;
  void setPosition(Vec3 world);
  /// The product of the local scales up the hierarchy.
  Vec3 lossyScale() const;
  float worldRotation() const;
  /// World position of a point given in this object's local space.
  Vec3 localToWorld(Vec3 p) const;
  Vec3 worldToLocal(Vec3 p) const;

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attachComponent(std::move(owned));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  /// Components of kind T in this subtree, depth first in child order; inactive objects are
  /// skipped unless `includeInactive`.
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& child : children_) child->getComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    getComponentsInChildren(found, includeInactive);
    return found.empty() ? nullptr : found.front();
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// The first component of one of the engine's own kinds that the UI passes look up every
  /// frame (RectTransform, Canvas, GridLayout, Camera, WorldContent, Upright, Image, Label,
  /// LineRenderer), without a search.
  template <class T>
  T* builtin() const {
    return static_cast<T*>(builtins_[T::kBuiltinKind]);
  }
  static constexpr int kBuiltinKinds = 9;
  /// A component the draw pass turns into draw commands (Image, Label, LineRenderer).
  struct Drawn {
    int kind;
    Component* component;
  };
  /// This object's drawn components, in component order: the draw pass looks at these only.
  const std::vector<Drawn>& drawn() const { return drawn_; }

 private:
  friend class Engine;
  void attachComponent(std::unique_ptr<Component> c);
  void refreshActive();
  void setParentRaw(Object* parent);
  /// A local value changed: the world values below are out of date, and the layout may
  /// have to put the object back.
  void localTransformChanged();
  /// This object's and its subtree's world values are out of date.
  void transformChanged();
  /// The world values, and the last point taken to the world (the same point is asked for
  /// frame after frame when the object is drawn). Valid only while `valid`; a valid object
  /// always has a valid parent, so marking stops at the first object already out of date.
  struct WorldCache {
    Vec3 position, scale;
    float rotation = 0;
    bool valid = false;
    bool pointValid = false;
    Vec3 pointLocal, pointWorld;
  };
  /// Brings the world values up to date.
  const WorldCache& world() const;

  Engine* engine_;
  std::string name_;
  HandleTable::Id id_;
  Object* parent_ = nullptr;  // the scene's hidden root for top-level objects
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_;
  Vec3 localScale_{1, 1, 1};
  float localRotation_ = 0;
  mutable WorldCache world_;
  Component* builtins_[kBuiltinKinds] = {};
  std::vector<Drawn> drawn_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool isRoot_ = false;
  bool destroyPending_ = false;
};

}  // namespace engine
