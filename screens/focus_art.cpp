#include "screens/focus_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/sprites.h"

namespace PairuGame {
namespace {

struct OutlineStyle {
  float core;          ///< width of the bright line
  float glow;          ///< reach of the glow beyond it, on each side
  uint32_t coreColor;  ///< 0xRRGGBB
  uint32_t glowColor;
  float glowAlpha;
};

// The focus ring is white on a cyan glow; the cursor is cyan on a deeper blue glow, so that
// it reads apart from the gold of a selected tile and the warm glow of a hint.
constexpr OutlineStyle kStyles[] = {{7, 14, 0xFFFFFF, 0x39D5FF, 0.75f}, {8, 12, 0x7FF0FF, 0x1E88FF, 0.85f}};

// Distance from p to a rounded rectangle centred at the origin with half-size (hx, hy).
float roundedBoxDistance(float px, float py, float hx, float hy, float r) {
  const float qx = std::abs(px) - (hx - r), qy = std::abs(py) - (hy - r);
  const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
  return outside + std::min(std::max(qx, qy), 0.f) - r;
}

uint32_t over(uint32_t top, float topAlpha, uint32_t bottom, float bottomAlpha) {
  const float a = topAlpha + bottomAlpha * (1 - topAlpha);
  if (a <= 0) return 0;
  uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    const float t = float(top >> shift & 255), b = float(bottom >> shift & 255);
    const float c = (t * topAlpha + b * bottomAlpha * (1 - topAlpha)) / a;
    out |= uint32_t(std::lround(std::clamp(c, 0.f, 255.f))) << (shift + 8);
  }
  return out | uint32_t(std::lround(a * 255));
}

std::vector<uint32_t> drawOutline(int w, int h, float radius, const OutlineStyle& s) {
  std::vector<uint32_t> px(size_t(w) * size_t(h));
  const float pad = s.glow + s.core / 2;
  const float hx = w / 2.f - pad, hy = h / 2.f - pad;
  const float r = std::clamp(radius, 0.f, std::min(hx, hy));
  const float sigma = s.glow / 2.5f;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float d = std::abs(roundedBoxDistance(x + 0.5f - w / 2.f, y + 0.5f - h / 2.f, hx, hy, r));
      const float core = std::clamp(s.core / 2 + 0.75f - d, 0.f, 1.5f) / 1.5f;
      const float beyond = std::max(0.f, d - s.core / 2);
      const float glow = s.glowAlpha * std::exp(-beyond * beyond / (2 * sigma * sigma));
      px[size_t(y) * size_t(w) + size_t(x)] = over(s.coreColor, core, s.glowColor, glow);
    }
  }
  return px;
}

}  // namespace

std::string outlineSprite(int width, int height, float radius, int style) {
  width = std::clamp(width, 8, 2048);
  height = std::clamp(height, 8, 2048);
  style = std::clamp(style, 0, 1);
  const std::string name = "outline_" + std::to_string(style) + "_" + std::to_string(width) + "x" +
                           std::to_string(height) + "_" + std::to_string(int(std::lround(radius)));
  if (!engine::Sprites::find(name))
    engine::Sprites::addPixels(name, width, height, drawOutline(width, height, radius, kStyles[style]));
  return name;
}

}  // namespace PairuGame
