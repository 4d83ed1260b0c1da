#include "platform/sdl/scaled_blend.h"

#include <algorithm>

#include "platform/sdl/pixel_ops.h"
#include "platform/sdl/pixel_rows.h"

namespace engine::sdl {
ScaledBlend::Tap ScaledBlend::tapAt(int i, int inSize, int outSize) {
  // In 16.16 fixed point: the first output centre lands half a step in, less half a pixel.
  const int64_t step = (int64_t(inSize) << 16) / outSize;
  const int64_t pos = ((int64_t(1) << 15) * inSize) / outSize - (int64_t(1) << 15) + step * i;
  if (pos < 0) return {0, 0, 0};
  const int k = int(pos >> 16);
  if (k > inSize - 2) return {inSize - 1, inSize - 1, 0};
  return {k, k + 1, uint32_t(pos >> (16 - kMixBits)) & (kMixOne - 1)};
}

void ScaledBlend::placeColumns(int inWidth, int w, int x0, int x1) {
  const int n = x1 - x0;
  columns_.resize(size_t(n));
  weights_.resize(size_t(n));
  for (int x = x0; x < x1; ++x) {
    columns_[size_t(x - x0)] = tapAt(x, inWidth, w);
    weights_[size_t(x - x0)] = weightLanes(columns_[size_t(x - x0)].weight);
  }
  // The source columns these read. Down first, then across, as the renderer's linear scaling
  // does: a picture shrunk to less than half mixes down only the columns it takes, pixel by
  // pixel; otherwise a row of them is mixed down once and shared. Both give the same pixels.
  k0_ = columns_.front().first, k1_ = columns_.back().second + 1;
  perPixel_ = k1_ - k0_ > 2 * n;
  if (!perPixel_) mixed_.resize(size_t(k1_ - k0_));
  if (perPixel_) lowLeft_.resize(size_t(n)), lowRight_.resize(size_t(n));
  left_.resize(size_t(n));
  right_.resize(size_t(n));
}

void ScaledBlend::stretchRow(const PixelView& src, int h, int y, uint32_t* out) {
  const int n = int(columns_.size());
  const Tap row = tapAt(y, src.height, h);
  const uint32_t* top = src.pixels + size_t(row.first) * size_t(src.pitch);
  const uint32_t* bottom = src.pixels + size_t(row.second) * size_t(src.pitch);
  // The two source pixels of each column, mixed down, then mixed across.
  if (perPixel_) {
    // Each column's four pixels gathered, then mixed down a row at a time.
    for (int i = 0; i < n; ++i) {
      const Tap& c = columns_[size_t(i)];
      left_[size_t(i)] = top[c.first], right_[size_t(i)] = top[c.second];
      lowLeft_[size_t(i)] = bottom[c.first], lowRight_[size_t(i)] = bottom[c.second];
    }
    if (row.weight != 0) {
      mixRows(left_.data(), lowLeft_.data(), left_.data(), n, row.weight);
      mixRows(right_.data(), lowRight_.data(), right_.data(), n, row.weight);
    }
  } else {
    const uint32_t* line = top + k0_;
    if (row.weight != 0) {
      mixRows(top + k0_, bottom + k0_, mixed_.data(), k1_ - k0_, row.weight);
      line = mixed_.data();
    }
    for (int i = 0; i < n; ++i) {
      const Tap& c = columns_[size_t(i)];
      left_[size_t(i)] = line[c.first - k0_], right_[size_t(i)] = line[c.second - k0_];
    }
  }
  mixPairs(left_.data(), right_.data(), weights_.data(), out, n);
}

void ScaledBlend::draw(const PixelView& src, PixelView target, const PixelBox& dest, const PixelBox& clip,
                       uint32_t tint, uint8_t alpha, float turn) {
  const int w = dest.x1 - dest.x0, h = dest.y1 - dest.y0;
  const int x0 = std::max({dest.x0, clip.x0, 0}), x1 = std::min({dest.x1, clip.x1, target.width});
  const int y0 = std::max({dest.y0, clip.y0, 0}), y1 = std::min({dest.y1, clip.y1, target.height});
  if (!src.pixels || src.width <= 0 || src.height <= 0 || alpha == 0 || x0 >= x1 || y0 >= y1) return;
  placeColumns(src.width, w, x0 - dest.x0, x1 - dest.x0);
  const int n = x1 - x0;
  row_.resize(size_t(n));
  const RadialCut cut(w, h, turn);
  for (int y = y0; y < y1; ++y) {
    // A row of the picture as drawn, then tinted and blended over the target.
    uint32_t* drawn = row_.data();
    stretchRow(src, h, y - dest.y0, drawn);
    if (!cut.whole())
      for (int x = x0; x < x1; ++x)
        if (!cut.shows(x - dest.x0, y - dest.y0)) drawn[x - x0] = 0;
    blendRow(drawn, target.pixels + size_t(y) * size_t(target.pitch) + x0, n, alpha, tint);
  }
}

void ScaledBlend::stretch(const PixelView& src, int w, int h, std::vector<uint32_t>& out) {
  out.resize(size_t(std::max(0, w)) * size_t(std::max(0, h)));
  if (!src.pixels || src.width <= 0 || src.height <= 0 || w <= 0 || h <= 0) return;
  placeColumns(src.width, w, 0, w);
  for (int y = 0; y < h; ++y) stretchRow(src, h, y, out.data() + size_t(y) * size_t(w));
}

}  // namespace engine::sdl
