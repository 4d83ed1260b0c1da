#include "platform/sdl/resample.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

/// Premultiplied channels of one pixel, as floats: alpha and the three colours scaled by it.
struct Premultiplied {
  float a = 0, c1 = 0, c2 = 0, c3 = 0;
};

Premultiplied unpack(uint32_t p) {
  float a = float(p >> 24) / 255.f;
  return {a, a * float((p >> 16) & 255), a * float((p >> 8) & 255), a * float(p & 255)};
}

uint32_t pack(const Premultiplied& p) {
  if (p.a <= 1e-6f) return 0;
  auto channel = [&](float premultiplied) {
    return uint32_t(std::clamp(std::lround(premultiplied / p.a), 0l, 255l));
  };
  uint32_t a = uint32_t(std::clamp(std::lround(p.a * 255.f), 0l, 255l));
  return a << 24 | channel(p.c1) << 16 | channel(p.c2) << 8 | channel(p.c3);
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

Premultiplied add(Premultiplied a, const Premultiplied& b, float w) {
  a.a += b.a * w;
  a.c1 += b.c1 * w;
  a.c2 += b.c2 * w;
  a.c3 += b.c3 * w;
  return a;
}

// One axis at a time: `lines` lines of `inSize` pixels `step` apart become `outSize` pixels.
std::vector<Premultiplied> resizeAxis(const std::vector<Premultiplied>& in, int inSize, int outSize,
                                      int lines, bool alongRows) {
  std::vector<Premultiplied> out(size_t(outSize) * size_t(lines));
  auto at = [&](const std::vector<Premultiplied>& v, int size, int line, int k) -> const Premultiplied& {
    return alongRows ? v[size_t(line) * size_t(size) + size_t(k)]
                     : v[size_t(k) * size_t(lines) + size_t(line)];
  };
  for (int line = 0; line < lines; ++line)
    for (int i = 0; i < outSize; ++i) {
      Premultiplied sum;
      if (outSize < inSize) {
        Span s = areaSpan(i, inSize, outSize);
        float total = 0;
        for (int k = s.first; k <= s.last; ++k) {
          float w = weightAt(s, k);
          sum = add(sum, at(in, inSize, line, k), w);
          total += w;
        }
        if (total > 0) sum = add(Premultiplied{}, sum, 1 / total);
      } else {
        int k0 = 0, k1 = 0;
        float t = 0;
        bilinear(i, inSize, outSize, k0, k1, t);
        sum = add(add(sum, at(in, inSize, line, k0), 1 - t), at(in, inSize, line, k1), t);
      }
      size_t index =
          alongRows ? size_t(line) * size_t(outSize) + size_t(i) : size_t(i) * size_t(lines) + size_t(line);
      out[index] = sum;
    }
  return out;
}

}  // namespace

std::vector<uint32_t> resamplePixels(const uint32_t* src, int width, int height, int pitch, int outWidth,
                                     int outHeight) {
  if (!src || width <= 0 || height <= 0 || outWidth <= 0 || outHeight <= 0) return {};
  std::vector<Premultiplied> in(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      in[size_t(y) * size_t(width) + size_t(x)] = unpack(src[size_t(y) * size_t(pitch) + size_t(x)]);
  std::vector<Premultiplied> rows = resizeAxis(in, width, outWidth, height, true);
  std::vector<Premultiplied> both = resizeAxis(rows, height, outHeight, outWidth, false);
  std::vector<uint32_t> out(both.size());
  std::transform(both.begin(), both.end(), out.begin(), pack);
  return out;
}

}  // namespace engine::sdl
