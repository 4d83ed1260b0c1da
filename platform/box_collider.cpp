/*
 * Keeps a list of the live box colliders and finds the nearest one a ray meets. Colliders join and
 * leave the list through their enable and disable hooks; a raycast turns each into a world box and
 * keeps the smallest entry distance.
 */
#include "platform/box_collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/object.h"

namespace engine {

std::vector<BoxCollider2D*>& Physics2D::registry() {
  static std::vector<BoxCollider2D*> r;
  return r;
}

const std::vector<BoxCollider2D*>& Physics2D::colliders() { return registry(); }

void BoxCollider2D::onEnable() { Physics2D::registry().push_back(this); }

void BoxCollider2D::onDisable() { std::erase(Physics2D::registry(), this); }

Rect BoxCollider2D::worldBox() const {
  Vec3 c = object().localToWorld(Vec3(offset));
  Vec3 s = object().lossyScale();
  // A mirrored object has a negative scale; without the absolute value the box would get a
  // negative width or height.
  float w = std::abs(size.x * s.x), h = std::abs(size.y * s.y);
  return {c.x - w / 2, c.y - h / 2, w, h};
}

std::optional<float> rayEntry(Vec2 o, Vec2 d, const Rect& b) {
  // Starting at 0 makes a box behind the origin miss. From (0,0) along (1,0), a box spanning x 2
  // to 4 and y -1 to 1 narrows the range to 2..4, giving 2.
  float tMin = 0, tMax = std::numeric_limits<float>::infinity();
  const float lo[2] = {b.x, b.y}, hi[2] = {b.x + b.w, b.y + b.h};
  const float oo[2] = {o.x, o.y}, dd[2] = {d.x, d.y};
  for (int axis = 0; axis < 2; ++axis) {
    if (dd[axis] == 0) {
      if (oo[axis] < lo[axis] || oo[axis] > hi[axis]) return std::nullopt;
      continue;
    }
    float t1 = (lo[axis] - oo[axis]) / dd[axis], t2 = (hi[axis] - oo[axis]) / dd[axis];
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return std::nullopt;
  }
  return tMin;
}

std::optional<RaycastHit> Physics2D::raycast(Vec2 origin, Vec2 direction) {
  float len = direction.length();
  if (len == 0) return std::nullopt;
  // With unit length, t is the distance itself.
  Vec2 d = direction * (1 / len);
  std::optional<RaycastHit> best;
  for (BoxCollider2D* c : registry()) {
    Rect box = c->worldBox();
    if (box.contains(origin)) continue;  // the ray starts inside: never reported
    auto t = rayEntry(origin, d, box);
    if (!t) continue;
    if (!best || *t < best->distance) best = RaycastHit{c, *t, origin + d * *t};
  }
  return best;
}

}  // namespace engine
