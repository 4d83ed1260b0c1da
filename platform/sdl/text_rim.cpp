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
  // The other taps, the soft ones of the disc's rim, are kept apart by kind, so that each kind
  // runs a plain loop of its own.
  // Where a tap reads, as an offset from the rim pixel's place in the margined rows (and, for
  // a run, into its half width's plane of `runs`).
  struct Run {
    int dy = 0, half = 0;
    ptrdiff_t from = 0;
  };
  struct Soft {
    ptrdiff_t from = 0;
    Bytes amount, room;  ///< in every lane: the tap's amount, and 255 less it
  };
  std::vector<Run> fullRuns;  ///< one per row of the disc that has full taps
  std::vector<Soft> soft[2];  ///< raised, lowered
  int widest = -1;
  for (const Tap& t : tapsFor(radius)) {
    if (t.kind != Tap::kFull) {
      soft[t.kind - 1].push_back(
          {ptrdiff_t(t.dy) * stride + t.dx, Bytes{} + t.amount, Bytes{} + uint8_t(255 - t.amount)});
      continue;
    }
    // A row's full taps are dx = -half .. half, listed from left to right.
    if (fullRuns.empty() || fullRuns.back().dy != t.dy) fullRuns.push_back({t.dy, 0, 0});
    fullRuns.back().half = t.dx;
    widest = std::max(widest, t.dx);
  }
  for (Run& r : fullRuns) r.from = ptrdiff_t(size_t(r.half) * plane) + ptrdiff_t(r.dy) * stride;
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
      for (int x = 0; x < groups * kByteLanes; x += kByteLanes)
        storeBytes(run + x, vmax(loadBytes(narrower + x), vmax(loadBytes(a + x - k), loadBytes(a + x + k))));
    }

  rim.resize(size_t(groups) * kByteLanes);
  for (int y = 0; y < outH; ++y) {
    // Rim pixel (x, y) lies over glyph pixel (x - radius, y - radius), which is at
    // (x + radius, y + radius) in the margined rows.
    const ptrdiff_t centre = ptrdiff_t(y + radius) * stride + radius;
    const uint8_t *c = coverage.data() + centre, *a = any.data() + centre;
    const uint8_t* u = runs.empty() ? nullptr : runs.data() + centre;  // none without full taps
    for (ptrdiff_t x = 0; x < ptrdiff_t(groups) * kByteLanes; x += kByteLanes) {
      Bytes best{};
      for (const Run& r : fullRuns) best = vmax(best, loadBytes(u + r.from + x));
      for (const Soft& t : soft[0])
        best = vmax(best, (vmin(loadBytes(c + t.from + x), t.room) + t.amount) & loadBytes(a + t.from + x));
      for (const Soft& t : soft[1]) best = vmax(best, vmax(loadBytes(c + t.from + x), t.amount) - t.amount);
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
