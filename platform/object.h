#pragma once
// A scene object: a name, an active flag, a parent, children in order, a transform
// (position, scale, rotation about the axis into the screen) and components.
// Whether an object is active in the hierarchy is derived from its parents and announced to
// its components only when it changes.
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
  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  float localRotation = 0;  ///< degrees, counter-clockwise on screen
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
  /// frame (RectTransform, Canvas, GridLayout, Camera, WorldContent, Upright), without a search.
  template <class T>
  T* builtin() const {
    return static_cast<T*>(builtins_[T::kBuiltinKind]);
  }
  static constexpr int kBuiltinKinds = 6;

 private:
  friend class Engine;
  void attachComponent(std::unique_ptr<Component> c);
  void refreshActive();
  void setParentRaw(Object* parent);

  Engine* engine_;
  std::string name_;
  HandleTable::Id id_;
  Object* parent_ = nullptr;  // the scene's hidden root for top-level objects
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Component* builtins_[kBuiltinKinds] = {};
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool isRoot_ = false;
  bool destroyPending_ = false;
};

}  // namespace engine
