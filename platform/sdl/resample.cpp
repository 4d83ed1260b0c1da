#include "platform/sdl/resample.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/pixel_lanes.h"

namespace engine::sdl {
namespace {

/// Premultiplied channels of one pixel, as floats in four lanes: alpha and the three colours
/// scaled by it.
using Premultiplied = F4;

Premultiplied unpack(uint32_t p) {
  const F4 v = __builtin_convertvector(std::bit_cast<I4>((U4{} + p) >> U4{24, 16, 8, 0} & 255), F4);
  const float a = v[0] / 255.f;
  return __builtin_shufflevector(F4{} + 1, v, 0, 5, 6, 7) * a;
}

// Back to a pixel: alpha times 255 and each colour divided by alpha, clamped to 0..255 and
// rounded half up, all four at once. Rounding the whole part and the exact remainder apart
// gives what rounding in double precision gives.
uint32_t pack(const Premultiplied& p) {
  if (p[0] <= 1e-6f) return 0;
  const F4 v = p / F4{1, p[0], p[0], p[0]} * F4{255, 1, 1, 1};
  const F4 clamped = select(v < 0, F4{}, select(v > 255, F4{} + 255, v));
  const I4 whole = __builtin_convertvector(clamped, I4);
  const I4 c = whole - (clamped - __builtin_convertvector(whole, F4) >= 0.5f);
  return uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | uint32_t(c[3]);
}

/// One output pixel's share of the source along one axis: the source pixels [first, last]
/// and how much of the first and the last it covers.
struct Span {
  int first = 0, last = 0;
  float firstWeight = 1, lastWeight = 1;
};

/// Coverage of output pixel `i` when `inSize` pixels shrink to `outSize`.
Span areaSpan(int i, int inSize, int outSize) {
  float scale = float(inSize) / float(outSize);
  float begin = float(i) * scale, end = float(i + 1) * scale;
  Span s;
  s.first = int(std::floor(begin));
  s.last = std::min(inSize - 1, int(std::ceil(end)) - 1);
  s.firstWeight = float(s.first + 1) - begin;
  s.lastWeight = end - float(s.last);
  if (s.first == s.last) s.firstWeight = s.lastWeight = end - begin;
  return s;
}

float weightAt(const Span& s, int k) {
  if (k == s.first) return s.firstWeight;
  if (k == s.last) return s.lastWeight;
  return 1;
}

/// Source position and its two neighbours' blend for output pixel `i` when enlarging.
void bilinear(int i, int inSize, int outSize, int& k0, int& k1, float& t) {
  float x = (float(i) + 0.5f) * float(inSize) / float(outSize) - 0.5f;
  x = std::clamp(x, 0.f, float(inSize - 1));
  k0 = int(std::floor(x));
  k1 = std::min(inSize - 1, k0 + 1);
  t = x - float(k0);
}

Premultiplied add(Premultiplied a, const Premultiplied& b, float w) { return a + b * w; }

/// One output pixel's source pixels and their weights along one axis, and the weights' sum.
struct Taps {
  int first = 0;
  std::vector<float> weights;
  float total = 0;
  bool twice = false;  ///< enlarging, at the far edge: the first pixel is the second as well
};

// The taps of every output pixel along an axis of `inSize` pixels made `outSize`: worked out
// once per axis rather than once per line.
std::vector<Taps> tapsOf(int inSize, int outSize) {
  std::vector<Taps> taps(static_cast<size_t>(outSize));
  for (int i = 0; i < outSize; ++i) {
    Taps& t = taps[size_t(i)];
    if (outSize < inSize) {
      const Span s = areaSpan(i, inSize, outSize);
      t.first = s.first;
      for (int k = s.first; k <= s.last; ++k) {
        t.weights.push_back(weightAt(s, k));
        t.total += t.weights.back();
      }
    } else {
      int k0 = 0, k1 = 0;
      float w = 0;
      bilinear(i, inSize, outSize, k0, k1, w);
      t.first = k0;
      t.weights = {1 - w};
      t.weights.push_back(w);
      t.total = -1;  // enlarging: the weights are used as they are
      t.twice = k1 == k0;
    }
  }
  return taps;
}

/// The weighted sum of one output pixel's taps, `at(k)` giving source pixel k.
template <class At>
inline Premultiplied sumOf(const Taps& t, At at) {
  Premultiplied sum{};
  if (t.total < 0) {
    // Enlarging: the two nearest pixels.
    const int k1 = t.twice ? t.first : t.first + 1;
    return add(add(sum, at(t.first), t.weights[0]), at(k1), t.weights[1]);
  }
  for (size_t k = 0; k < t.weights.size(); ++k) sum = add(sum, at(t.first + int(k)), t.weights[k]);
  if (t.total > 0) sum = add(Premultiplied{}, sum, 1 / t.total);
  return sum;
}

// One axis at a time: `lines` lines of `inSize` pixels become `outSize` pixels, into `out`.
// Along rows, a line is a row of `in`; across them, a column, and every output row is made
// from whole rows of `in` at once, in the order the pixels lie in memory.
void resizeAxis(const std::vector<Premultiplied>& in, int inSize, int outSize, int lines, bool alongRows,
                std::vector<Premultiplied>& out) {
  out.resize(size_t(outSize) * size_t(lines));
  const std::vector<Taps> taps = tapsOf(inSize, outSize);
  if (alongRows) {
    for (int line = 0; line < lines; ++line) {
      const Premultiplied* row = &in[size_t(line) * size_t(inSize)];
      Premultiplied* to = &out[size_t(line) * size_t(outSize)];
      for (int i = 0; i < outSize; ++i) to[i] = sumOf(taps[size_t(i)], [row](int k) { return row[k]; });
    }
    return;
  }
  const size_t n = size_t(lines);
  for (int i = 0; i < outSize; ++i) {
    const Taps& t = taps[size_t(i)];
    Premultiplied* to = &out[size_t(i) * n];
    // Each pixel's sum taken in the same steps as sumOf takes them.
    auto from = [&](int k) { return &in[size_t(k) * n]; };
    if (t.total < 0) {
      const Premultiplied *a = from(t.first), *b = from(t.twice ? t.first : t.first + 1);
      const float wa = t.weights[0], wb = t.weights[1];
      for (size_t x = 0; x < n; ++x) to[x] = add(add(Premultiplied{}, a[x], wa), b[x], wb);
      continue;
    }
    std::fill(to, to + n, Premultiplied{});
    for (size_t k = 0; k < t.weights.size(); ++k) {
      const Premultiplied* a = from(t.first + int(k));
      const float w = t.weights[k];
      for (size_t x = 0; x < n; ++x) to[x] = add(to[x], a[x], w);
    }
    if (t.total > 0)
      for (size_t x = 0; x < n; ++x) to[x] = add(Premultiplied{}, to[x], 1 / t.total);
  }
}

}  // namespace

std::vector<uint32_t> resamplePixels(const uint32_t* src, int width, int height, int pitch, int outWidth,
                                     int outHeight) {
  if (!src || width <= 0 || height <= 0 || outWidth <= 0 || outHeight <= 0) return {};
  // Kept from call to call: fresh buffers this large would cost the system's work of mapping
  // their pages anew every time, more than the resampling itself.
  thread_local std::vector<Premultiplied> in, rows, both;
  in.resize(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      in[size_t(y) * size_t(width) + size_t(x)] = unpack(src[size_t(y) * size_t(pitch) + size_t(x)]);
  resizeAxis(in, width, outWidth, height, true, rows);
  resizeAxis(rows, height, outHeight, outWidth, false, both);
  std::vector<uint32_t> out(both.size());
  std::transform(both.begin(), both.end(), out.begin(), pack);
  return out;
}

}  // namespace engine::sdl
