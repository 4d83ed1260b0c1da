#include "platform/sdl/scaled_blend.h"

#include <algorithm>

#include "platform/sdl/pixel_ops.h"

namespace engine::sdl {
namespace {

constexpr int kFractionBits = 7;
constexpr uint32_t kOne = 1u << kFractionBits;

// Two pixels mixed channel by channel (straight, not premultiplied, colour), `w` 128ths of `b`.
uint32_t mix(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t k = kOne - w;
  const uint32_t rb = ((a & 0x00FF00FFu) * k + (b & 0x00FF00FFu) * w) >> kFractionBits & 0x00FF00FFu;
  const uint32_t ag =
      ((a >> 8 & 0x00FF00FFu) * k + (b >> 8 & 0x00FF00FFu) * w) >> kFractionBits & 0x00FF00FFu;
  return ag << 8 | rb;
}

// c * k / 255, rounded, without a division: exact for every pair of channels.
uint32_t times(uint32_t c, uint32_t k) { return ((c * k + 127) * 0x8081u) >> 23; }

}  // namespace

ScaledBlend::Tap ScaledBlend::tapAt(int i, int inSize, int outSize) {
  // In 16.16 fixed point: the first output centre lands half a step in, less half a pixel.
  const int64_t step = (int64_t(inSize) << 16) / outSize;
  const int64_t pos = ((int64_t(1) << 15) * inSize) / outSize - (int64_t(1) << 15) + step * i;
  if (pos < 0) return {0, 0, 0};
  const int k = int(pos >> 16);
  if (k > inSize - 2) return {inSize - 1, inSize - 1, 0};
  return {k, k + 1, uint32_t(pos >> (16 - kFractionBits)) & (kOne - 1)};
}

void ScaledBlend::draw(const PixelView& src, PixelView target, const PixelBox& dest, const PixelBox& clip,
                       uint32_t tint, uint8_t alpha, float turn) {
  const int w = dest.x1 - dest.x0, h = dest.y1 - dest.y0;
  const int x0 = std::max({dest.x0, clip.x0, 0}), x1 = std::min({dest.x1, clip.x1, target.width});
  const int y0 = std::max({dest.y0, clip.y0, 0}), y1 = std::min({dest.y1, clip.y1, target.height});
  if (!src.pixels || src.width <= 0 || src.height <= 0 || alpha == 0 || x0 >= x1 || y0 >= y1) return;
  columns_.resize(size_t(x1 - x0));
  for (int x = x0; x < x1; ++x) columns_[size_t(x - x0)] = tapAt(x - dest.x0, src.width, w);
  const uint32_t tr = tint >> 16 & 255, tg = tint >> 8 & 255, tb = tint & 255;
  // The source columns this draw reads. Down first, then across, as the renderer's linear
  // scaling does: a picture shrunk to less than half mixes down only the columns it takes,
  // pixel by pixel; otherwise a row of them is mixed down once and shared.
  const int k0 = columns_.front().first, k1 = columns_.back().second + 1;
  const bool perPixel = k1 - k0 > 2 * (x1 - x0);
  if (!perPixel) mixed_.resize(size_t(k1 - k0));
  row_.resize(size_t(x1 - x0));
  const RadialCut cut(w, h, turn);
  for (int y = y0; y < y1; ++y) {
    const Tap row = tapAt(y - dest.y0, src.height, h);
    const uint32_t* top = src.pixels + size_t(row.first) * size_t(src.pitch);
    const uint32_t* bottom = src.pixels + size_t(row.second) * size_t(src.pitch);
    const uint32_t* line = top + k0;
    if (row.weight != 0 && !perPixel) {
      for (int k = k0; k < k1; ++k) mixed_[size_t(k - k0)] = mix(top[k], bottom[k], row.weight);
      line = mixed_.data();
    }
    const bool mixDown = row.weight != 0 && perPixel;
    // Across into a row of the picture as drawn, then that row tinted and blended over the
    // target in a plain loop, with no branch, which the compiler widens to several pixels at
    // a time (blending at opacity 0 or 255 gives the target or the picture exactly; the
    // target is opaque).
    uint32_t* drawn = row_.data();
    for (int x = x0; x < x1; ++x) {
      const Tap& c = columns_[size_t(x - x0)];
      uint32_t left, right;
      if (mixDown) {
        left = mix(top[c.first], bottom[c.first], row.weight);
        right = mix(top[c.second], bottom[c.second], row.weight);
      } else {
        left = line[c.first - k0], right = line[c.second - k0];
      }
      drawn[x - x0] = c.weight == 0 ? left : mix(left, right, c.weight);
    }
    if (!cut.whole())
      for (int x = x0; x < x1; ++x)
        if (!cut.shows(x - dest.x0, y - dest.y0)) drawn[x - x0] = 0;
    uint32_t* out = target.pixels + size_t(y) * size_t(target.pitch) + x0;
    const int n = x1 - x0;
    for (int i = 0; i < n; ++i) {
      uint32_t s = drawn[i];
      const uint32_t a = ((s >> 24) * alpha + 128) * 257 >> 16;
      s = times(s >> 16 & 255, tr) << 16 | times(s >> 8 & 255, tg) << 8 | times(s & 255, tb);
      out[i] = over(s, out[i], a);
    }
  }
}

}  // namespace engine::sdl
