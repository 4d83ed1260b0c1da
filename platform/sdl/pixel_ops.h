#pragma once
// Small per-pixel operations the software target's blending loops share: blending a colour
// over an opaque pixel, and which pixels a radial fill shows. Plain maths on 0xAARRGGBB
// values with no SDL in it.
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine::sdl {

/// `s` over the opaque `d` at opacity `a` (0..255), red and blue worked out side by side.
inline uint32_t over(uint32_t s, uint32_t d, uint32_t a) {
  const uint32_t k = 255 - a;
  uint32_t rb = (s & 0xFF00FFu) * a + (d & 0xFF00FFu) * k + 0x800080u;
  uint32_t g = (s & 0x00FF00u) * a + (d & 0x00FF00u) * k + 0x008000u;
  rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  g = ((g + ((g >> 8) & 0x00FF00u)) >> 8) & 0x00FF00u;
  return 0xFF000000u | rb | g;
}

/// A measure of the direction (x, y) that grows with its angle from (1, 0) towards (0, 1),
/// from 0 up to 4 for a full turn, without a trigonometric function.
inline float diamondAngle(float x, float y) {
  if (y >= 0) return x >= 0 ? y / (x + y) : 1 - x / (y - x);
  return x < 0 ? 2 - y / (-x - y) : 3 + x / (x - y);
}

/// Which pixels of a w x h picture a radial fill of `turn` shows: those within that part of
/// a full turn clockwise from 12 o'clock, the angle taken in the unit square as the
/// renderer's radial fill takes it.
struct RadialCut {
  int w, h;
  float limit;
  RadialCut(int width, int height, float turn) : w(width), h(height) {
    const float a = turn * 2 * std::numbers::pi_v<float>;
    limit = turn >= 1 ? 4.f : diamondAngle(std::cos(a), std::sin(a));
  }
  bool whole() const { return limit >= 4; }
  bool shows(int px, int py) const {
    const float dx = (float(px) + 0.5f) / float(w) - 0.5f, dy = (float(py) + 0.5f) / float(h) - 0.5f;
    // Straight up is angle 0 and angles grow clockwise on the screen (y down).
    if (dx == 0 && dy == 0) return true;
    return diamondAngle(-dy, dx) < limit;
  }
};

}  // namespace engine::sdl
