#pragma once
// An axis-aligned box that the 2D ray query meets while the collider is live.
#include <optional>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace engine {

class BoxCollider2D : public Component {
 public:
  Vec2 size{1, 1};  ///< local units, scaled by the object's scale
  Vec2 offset{0, 0};
  /// The box in world space.
  Rect worldBox() const;

 protected:
  void onEnable() override;
  void onDisable() override;
};

struct RaycastHit {
  BoxCollider2D* collider = nullptr;
  float distance = 0;  ///< along the ray, to where it enters the box
  Vec2 point;
};

/// How far along `origin + t * dir` (t >= 0) the ray enters `box`, or nothing on a miss.
std::optional<float> rayEntry(Vec2 origin, Vec2 dir, const Rect& box);

class Physics2D {
 public:
  /// The nearest live collider met along the half-line from `origin` in `direction`, at any
  /// distance; never a collider that contains `origin`. Empty when nothing is met.
  static std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction);
  /// Live colliders in the order they became live.
  static const std::vector<BoxCollider2D*>& colliders();

 private:
  friend class BoxCollider2D;
  static std::vector<BoxCollider2D*>& registry();
};

}  // namespace engine
