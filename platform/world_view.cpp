#include "platform/world_view.h"

namespace engine {

namespace {
// Exact quarter turns: no sine or cosine, so a shown point has no rounding noise of its own.
Vec2 quarter(Vec2 v, int turns) {
  switch (((turns % 4) + 4) % 4) {
    case 1: return {-v.y, v.x};
    case 2: return {-v.x, -v.y};
    case 3: return {v.y, -v.x};
    default: return v;
  }
}
}  // namespace

float WorldView::degrees() const { return float(((quarterTurns % 4) + 4) % 4) * 90.f; }

Vec2 WorldView::show(Vec2 p) const { return centre + quarter(p - pivot, quarterTurns) * zoom; }

Vec2 WorldView::unshow(Vec2 shown) const {
  const Vec2 d = shown - centre;
  const float inv = zoom != 0 ? 1 / zoom : 0;
  return pivot + quarter(d * inv, -quarterTurns);
}

Vec2 WorldView::turn(Vec2 direction) const { return quarter(direction, quarterTurns); }

Vec2 WorldView::unturn(Vec2 shownDirection) const { return quarter(shownDirection, -quarterTurns); }

}  // namespace engine
