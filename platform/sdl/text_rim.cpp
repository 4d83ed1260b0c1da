#include "platform/sdl/text_rim.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/sdl/pixel_lanes.h"

namespace engine::sdl {
namespace {

constexpr int kByteLanes = int(sizeof(Bytes));

inline Bytes loadBytes(const uint8_t* p) {
  Bytes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void storeBytes(uint8_t* p, Bytes v) { std::memcpy(p, &v, sizeof v); }
inline Bytes vmin(Bytes a, Bytes b) { return a < b ? a : b; }
inline Bytes vmax(Bytes a, Bytes b) { return a > b ? a : b; }

// One glyph pixel's offset from the rim pixel it reaches, and what it gives there: the rim
// covers the pixel by c + radius - d, in 255ths.
struct Tap {
  int dx = 0, dy = 0;
  enum Kind : uint8_t {
    kFull,    ///< radius - d >= 1: any coverage at all covers the pixel
    kRaised,  ///< 0 <= radius - d < 1: coverage plus `amount`, where there is any
    kLowered  ///< -1 < radius - d < 0: coverage less `amount`
  } kind = kFull;
  uint8_t amount = 0;
};

std::vector<Tap> tapsFor(int radius) {
  std::vector<Tap> taps;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const double reach = double(radius) - std::sqrt(double(dx * dx + dy * dy));
      if (reach <= -1) continue;
      Tap t{dx, dy};
      if (reach >= 1) {
        t.kind = Tap::kFull;
      } else if (reach >= 0) {
        t.kind = Tap::kRaised, t.amount = uint8_t(std::lround(reach * 255));
      } else {
        t.kind = Tap::kLowered, t.amount = uint8_t(std::lround(-reach * 255));
      }
      taps.push_back(t);
    }
  return taps;
}

// Kept from one rim to the next: fresh buffers this large would each time be mapped in and
// fault their pages in anew, which costs more than making the rim.
struct Scratch {
  std::vector<uint8_t> coverage, any, runs, rim;
};
thread_local Scratch scratch;

}  // namespace

void rimCoverage(const uint32_t* glyphs, int width, int height, int pitch, int radius, uint8_t* out,
                 int outStride) {
  radius = std::max(radius, 0);
  width = std::max(width, 0), height = std::max(height, 0);
  const int outW = width + 2 * radius, outH = height + 2 * radius;
  const int groups = (outW + kByteLanes - 1) / kByteLanes;
  // The coverage with a margin of twice the radius all round, so that every tap of every rim
  // pixel reads inside it, and a group of lanes' width to spare at each row's end. Beside it,
  // where there is any coverage at all (255) and where there is none (0).
  const int margin = 2 * radius, stride = width + 2 * margin + kByteLanes;
  const int rows = height + 2 * margin;
  const size_t plane = size_t(stride) * size_t(rows);
  std::vector<uint8_t>&coverage = scratch.coverage, &any = scratch.any, &runs = scratch.runs,
  &rim = scratch.rim;
  coverage.assign(plane, 0);
  any.assign(plane, 0);
  for (int y = 0; y < height; ++y) {
    const uint32_t* src = glyphs + ptrdiff_t(y) * pitch;
    uint8_t* c = &coverage[size_t(y + margin) * size_t(stride) + size_t(margin)];
    uint8_t* a = &any[size_t(y + margin) * size_t(stride) + size_t(margin)];
    for (int x = 0; x < width; ++x) {
      c[x] = uint8_t(src[x] >> 24);
      a[x] = c[x] ? 255 : 0;
    }
  }

  // The full taps of one row of the disc make a run from k pixels left to k right, so
  // `runs` holds, for each half width k they need, whether a row has any coverage over it.
  std::vector<Tap> taps = tapsFor(radius);
  int widest = -1;
  for (const Tap& t : taps)
    if (t.kind == Tap::kFull) widest = std::max(widest, t.dx);
  // Every byte of them that is read is written first.
  runs.resize(plane * size_t(widest + 1));
  if (widest >= 0) std::memcpy(runs.data(), any.data(), plane);
  // Read at the columns of a rim row's groups: from `radius` on (its pixel 0 over glyph
  // column -radius, which is column `radius` of the margined rows).
  for (int k = 1; k <= widest; ++k)
    for (int row = 0; row < rows; ++row) {
      const size_t at = size_t(row) * size_t(stride) + size_t(radius);
      const uint8_t* narrower = &runs[size_t(k - 1) * plane + at];
      const uint8_t* a = &any[at];
      uint8_t* run = &runs[size_t(k) * plane + at];
      for (int x = 0; x < groups * kByteLanes; x += kByteLanes) {
        storeBytes(run + x, vmax(loadBytes(narrower + x), vmax(loadBytes(a + x - k), loadBytes(a + x + k))));
      }
    }
  struct Run {
    int dy = 0;
    size_t plane = 0;
  };
  std::vector<Run> fullRuns;  ///< one per row of the disc that has full taps
  for (const Tap& t : taps)
    if (t.kind == Tap::kFull && t.dx == 0) {
      int k = 0;
      for (const Tap& u : taps)
        if (u.kind == Tap::kFull && u.dy == t.dy) k = std::max(k, u.dx);
      fullRuns.push_back({t.dy, size_t(k) * plane});
    }
  std::erase_if(taps, [](const Tap& t) { return t.kind == Tap::kFull; });
  // The raised taps first, and so each kind in a plain loop of its own.
  std::stable_partition(taps.begin(), taps.end(), [](const Tap& t) { return t.kind == Tap::kRaised; });
  const size_t raised =
      size_t(std::count_if(taps.begin(), taps.end(), [](const Tap& t) { return t.kind == Tap::kRaised; }));
  struct Soft {
    Bytes amount, room;  ///< in every lane: the tap's amount, and 255 less it
  };
  std::vector<Soft> soft;
  for (const Tap& t : taps) soft.push_back({Bytes{} + t.amount, Bytes{} + uint8_t(255 - t.amount)});
  std::vector<size_t> from(taps.size());  ///< where each soft tap reads, for this rim row

  rim.resize(size_t(groups) * kByteLanes);
  for (int y = 0; y < outH; ++y) {
    // Rim pixel (x, y) lies over glyph pixel (x - radius, y - radius), which is at
    // (x + radius, y + radius) in the margined rows.
    const size_t centre = size_t(y + radius) * size_t(stride) + size_t(radius);
    for (size_t t = 0; t < taps.size(); ++t)
      from[t] = size_t(ptrdiff_t(centre) + ptrdiff_t(taps[t].dy) * stride + taps[t].dx);
    const uint8_t *c = coverage.data(), *a = any.data();
    for (int g = 0; g < groups; ++g) {
      const size_t x = size_t(g) * kByteLanes;
      Bytes best{};
      for (const Run& r : fullRuns)
        best =
            vmax(best, loadBytes(&runs[r.plane + size_t(ptrdiff_t(centre) + ptrdiff_t(r.dy) * stride) + x]));
      for (size_t t = 0; t < raised; ++t) {
        const size_t at = from[t] + x;
        best = vmax(best, (vmin(loadBytes(c + at), soft[t].room) + soft[t].amount) & loadBytes(a + at));
      }
      for (size_t t = raised; t < soft.size(); ++t)
        best = vmax(best, vmax(loadBytes(c + from[t] + x), soft[t].amount) - soft[t].amount);
      storeBytes(&rim[x], best);
    }
    std::memcpy(out + ptrdiff_t(y) * outStride, rim.data(), size_t(outW));
  }
}

void overRim(const uint32_t* glyphs, int width, int height, int pitch, const uint8_t* rim, int rimStride,
             int radius, const RimInks& inks, uint32_t* out, int outPitch) {
  radius = std::max(radius, 0);
  const int outW = std::max(width, 0) + 2 * radius, outH = std::max(height, 0) + 2 * radius;
  const I4 glyphInk[3] = {I4{} + int(inks.glyphs >> 16 & 255), I4{} + int(inks.glyphs >> 8 & 255),
                          I4{} + int(inks.glyphs & 255)};
  const I4 rimInk[3] = {I4{} + int(inks.rim >> 16 & 255), I4{} + int(inks.rim >> 8 & 255),
                        I4{} + int(inks.rim & 255)};
  const I4 alpha = I4{} + int(inks.rimAlpha);
  const uint32_t clear = inks.rim & 0xFFFFFFu;
  auto div255 = [](I4 x) {
    const I4 t = x + 128;
    return (t + (t >> 8)) >> 8;
  };
  std::vector<uint32_t> row(size_t(outW) + kLanes);
  for (int y = 0; y < outH; ++y) {
    // The glyphs' alpha in the rim's frame: none in the margin round them.
    std::fill(row.begin(), row.end(), 0u);
    const int gy = y - radius;
    if (gy >= 0 && gy < height)
      std::memcpy(&row[size_t(radius)], glyphs + ptrdiff_t(gy) * pitch, size_t(width) * 4);
    const uint8_t* r = rim + ptrdiff_t(y) * rimStride;
    uint32_t* dst = out + ptrdiff_t(y) * outPitch;
    for (int x = 0; x < outW; x += kLanes) {
      const int n = std::min(kLanes, outW - x);
      I4 ra{}, ga = std::bit_cast<I4>(loadPixels(&row[size_t(x)]) >> 24);
      for (int i = 0; i < n; ++i) ra[i] = r[x + i];
      ra = div255(ra * alpha);
      // The glyphs over the rim: each weighs by its coverage, the rim by what the glyphs leave.
      const I4 wg = ga * 255, wr = ra * (255 - ga), sum = wg + wr;
      const F4 fsum = __builtin_convertvector(sum, F4);
      I4 px = div255(sum) << 24;
      for (int c = 0; c < 3; ++c) {
        // Rounded to the nearest by a whole division: exact, as the numerator stays below 2^24.
        const I4 num = glyphInk[c] * wg + rimInk[c] * wr + (sum >> 1);
        px |= __builtin_convertvector(__builtin_convertvector(num, F4) / fsum, I4) << (16 - 8 * c);
      }
      px = select(sum == 0, I4{} + int(clear), px);
      for (int i = 0; i < n; ++i) dst[x + i] = uint32_t(px[i]);
    }
  }
}

}  // namespace engine::sdl
