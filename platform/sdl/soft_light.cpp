#include "platform/sdl/soft_light.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/sdl/pixel_lanes.h"

namespace engine::sdl {
namespace {

struct Segment {
  Vec2 a, ab;
  float invLength2 = 0;
  Vec2 b;  ///< the end, exactly the next point of the path (the next segment's `a`)
  Vec2 end() const { return b; }
};

/// A layer ready for the loop: its light per channel at the path (0..255) and 1 / half width.
struct Ink {
  float inverse = 0, r = 0, g = 0, b = 0;
};

/// Light to add to a pixel, packed as the pixel is (0x00RRGGBB).
using Light = uint32_t;

// Adds the channels of `l` to those of `p`, each saturating at 255, without unpacking them:
// the low seven bits of each channel are summed apart from the top bit, which gives each
// channel's carry out.
inline uint32_t addSaturated(uint32_t p, uint32_t l) {
  const uint32_t sum = (p & 0x7F7F7F7Fu) + (l & 0x7F7F7F7Fu);
  const uint32_t carry = ((p & l) | ((p | l) & sum)) & 0x80808080u;
  return (sum ^ ((p ^ l) & 0x80808080u)) | ((carry >> 7) * 0xFFu);
}
// The same for four pixels in lanes, a byte at a time: a byte whose sum wrapped is full.
inline U4 addSaturated(U4 p, U4 l) {
  const Bytes a = std::bit_cast<Bytes>(p), sum = a + std::bit_cast<Bytes>(l);
  return std::bit_cast<U4>(sum | Bytes(sum < a));
}

// Adds the first `n` (1..4) lanes of `light` to the pixels at `pixels`, of which `room`
// (at least `n`) lie within the row. With four in the row, the pixels past `n` are read and
// written back as they were.
inline void addLanes(uint32_t* pixels, int n, int room, U4 light) {
  if (room >= kLanes) {
    light = n == kLanes ? light : U4(std::bit_cast<U4>(kLaneOffsets < n) & light);
    storePixels(pixels, addSaturated(loadPixels(pixels), light));
    return;
  }
  for (int k = 0; k < n; ++k) pixels[k] = addSaturated(pixels[k], light[k]);
}

// Adds light(k), four pixels' light from pixel k on, to the `n` pixels at `pixels`, four at a
// time and the last few one by one.
template <class LightFrom>
inline void addRow(uint32_t* pixels, int n, LightFrom light) {
  int k = 0;
  for (; k + kLanes <= n; k += kLanes)
    storePixels(pixels + k, addSaturated(loadPixels(pixels + k), light(k)));
  if (k < n) {
    const U4 last = light(k);
    for (int i = 0; k + i < n; ++i) pixels[k + i] = addSaturated(pixels[k + i], last[i]);
  }
}

// Whole pixels below and above `v`, as std::floor and std::ceil give them for the values here
// (clamped well within an int), without the library call a plain x86-64 build makes for each.
inline int floorOf(float v) {
  v = std::clamp(v, -1e9f, 1e9f);
  const int i = int(v);
  return i - (float(i) > v);
}
inline int ceilOf(float v) {
  v = std::clamp(v, -1e9f, 1e9f);
  const int i = int(v);
  return i + (float(i) < v);
}
// Cheaper bounds where being a pixel wide does no harm: at or below floor(v), at or above ceil(v).
inline int atOrBelow(float v) { return int(std::clamp(v, -1e9f, 1e9f)) - 1; }
inline int atOrAbove(float v) { return int(std::clamp(v, -1e9f, 1e9f)) + 1; }

/// A path made ready for light: its segments, and the bounds of each run of `kRun` of them
/// (their ends'), so that a part of the frame far from most of a long path skips it by the run.
struct Path {
  static constexpr size_t kRun = 16;
  struct Bounds {
    float x0, y0, x1, y1;
  };
  std::vector<Vec2> points;  ///< as given
  std::vector<Segment> segments;
  std::vector<Bounds> runs;
};

void build(Path& path, const std::vector<Vec2>& points) {
  path.points = points;
  path.segments.clear();
  path.runs.clear();
  Vec2 last = points.empty() ? Vec2{} : points.front();
  for (size_t i = 1; i < points.size(); ++i) {
    const Vec2 ab = points[i] - last;
    const float length2 = ab.x * ab.x + ab.y * ab.y;
    if (length2 < 1e-6f) continue;
    path.segments.push_back({last, ab, 1 / length2, points[i]});
    last = points[i];
  }
  for (size_t i = 0; i < path.segments.size(); ++i) {
    const Segment& g = path.segments[i];
    const Path::Bounds b{std::min(g.a.x, g.b.x), std::min(g.a.y, g.b.y), std::max(g.a.x, g.b.x),
                         std::max(g.a.y, g.b.y)};
    if (i % Path::kRun == 0) {
      path.runs.push_back(b);
      continue;
    }
    Path::Bounds& r = path.runs.back();
    r = {std::min(r.x0, b.x0), std::min(r.y0, b.y0), std::max(r.x1, b.x1), std::max(r.y1, b.y1)};
  }
}

/// The last few things of a kind made, kept so that one made again from the same makings is
/// found instead: `same(kept)` tells one apart, `make(slot)` makes a new one over the oldest.
template <class T, size_t N>
struct Kept {
  std::array<T, N> items{};
  size_t next = 0;
  template <class Same, class Make>
  const T& find(Same same, Make make) {
    for (const T& t : items)
      if (same(t)) return t;
    T& slot = items[next];
    next = (next + 1) % N;
    make(slot);
    return slot;
  }
};

// A frame drawn again in parts lights the same paths once a part: the last few are kept.
const Path& pathOf(const std::vector<Vec2>& points) {
  thread_local Kept<Path, 8> kept;
  return kept.find(
      [&](const Path& p) {
        return p.points.size() == points.size() &&
               std::equal(points.begin(), points.end(), p.points.begin(),
                          [](Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; });
      },
      [&](Path& p) { build(p, points); });
}

class Stroke {
 public:
  Stroke(PixelView target, const PixelBox& clip, const Path& path, std::vector<Ink> inks, float reach)
      : t_(target), clip_(clip), path_(path), inks_(std::move(inks)), reach_(reach) {}

  void draw() {
    table_ = &tableFor();
    for (size_t i = 0; i < path_.segments.size(); ++i) {
      if (i % Path::kRun == 0 && missesClip(path_.runs[i / Path::kRun])) {
        i += Path::kRun - 1;
        continue;
      }
      const Segment& s = path_.segments[i];
      // A stroke drawn in parts of the frame has most of its segments outside each part.
      const Box box = boxOf(s);
      if (box.x0 >= box.x1 || box.y0 >= box.y1) continue;
      const bool straight = std::fabs(s.ab.x) < 1e-3f || std::fabs(s.ab.y) < 1e-3f;
      if (straight && !turnsBack(i)) {
        drawStraight(i);
      } else {
        drawPixels(i, box);
      }
    }
  }

 private:
  struct Box {
    int x0, y0, x1, y1;  ///< [x0, x1) x [y0, y1), clipped to the target
  };

  Light lightAt(float d) const {
    float r = 0, g = 0, b = 0;
    for (const Ink& ink : inks_) {
      const float v = 1 - d * ink.inverse;
      if (v <= 0) continue;
      r += ink.r * v;
      g += ink.g * v;
      b += ink.b * v;
    }
    auto byte = [](float v) { return uint32_t(std::min(255.f, v + 0.5f)); };
    return byte(r) << 16 | byte(g) << 8 | byte(b);
  }

  // The light by squared distance, so the pixel loop needs no square root. A frame drawn
  // again in parts draws the same strokes once a part: the last few tables are kept.
  static constexpr int kTable = 2048;
  using Table = std::array<Light, kTable + 1>;  ///< the last one: no light
  struct KeptTable {
    std::vector<Ink> inks;
    float reach = -1;
    Table light{};
  };
  const Table& tableFor() {
    thread_local Kept<KeptTable, 12> kept;
    tableScale_ = float(kTable - 1) / (reach_ * reach_);
    auto sameInks = [&](const KeptTable& t) {
      if (t.reach != reach_ || t.inks.size() != inks_.size()) return false;
      for (size_t i = 0; i < inks_.size(); ++i)
        if (t.inks[i].inverse != inks_[i].inverse || t.inks[i].r != inks_[i].r || t.inks[i].g != inks_[i].g ||
            t.inks[i].b != inks_[i].b)
          return false;
      return true;
    };
    return kept
        .find(sameInks,
              [&](KeptTable& t) {
                t.inks = inks_;
                t.reach = reach_;
                const float step = reach_ * reach_ / float(kTable - 1);
                for (int k = 0; k < kTable; ++k) t.light[size_t(k)] = lightAt(std::sqrt(float(k) * step));
              })
        .light;
  }

  Box clip(float x0, float y0, float x1, float y1) const {
    return {std::max(clip_.x0, floorOf(x0)), std::max(clip_.y0, floorOf(y0)), std::min(clip_.x1, ceilOf(x1)),
            std::min(clip_.y1, ceilOf(y1))};
  }

  bool missesClip(const Path::Bounds& b) const {
    return b.x1 + reach_ < float(clip_.x0) || b.x0 - reach_ > float(clip_.x1) ||
           b.y1 + reach_ < float(clip_.y0) || b.y0 - reach_ > float(clip_.y1);
  }

  Box boxOf(const Segment& s) const {
    const Vec2 b = s.end();
    return clip(std::min(s.a.x, b.x) - reach_, std::min(s.a.y, b.y) - reach_, std::max(s.a.x, b.x) + reach_,
                std::max(s.a.y, b.y) + reach_);
  }

  // A neighbour that doubles back over segment i could be nearer than it anywhere along it.
  bool turnsBack(size_t i) const {
    const Segment& s = path_.segments[i];
    auto back = [&](const Segment& n) { return n.ab.x * s.ab.x + n.ab.y * s.ab.y < 0; };
    return (i > 0 && back(path_.segments[i - 1])) ||
           (i + 1 < path_.segments.size() && back(path_.segments[i + 1]));
  }

  uint32_t* row(int y) const { return t_.pixels + size_t(y) * size_t(t_.pitch); }

  // The line through the joint between segments i and i + 1 that halves the turn there: its
  // normal points into segment i + 1. The pixels on each side are nearer to that side's
  // segment (or as near), so splitting at it lights every pixel once, corners included.
  Vec2 turnNormal(size_t i) const {
    const Segment &s = path_.segments[i], &n = path_.segments[i + 1];
    const Vec2 u = s.ab * std::sqrt(s.invLength2), v = n.ab * std::sqrt(n.invLength2);
    const Vec2 m = u + v;
    // A hairpin has no halving line worth the name; its segments then overlap.
    return m.x * m.x + m.y * m.y > 1e-4f ? m : u;
  }

  // Every pixel of `box` that segment i is the nearest part of the path to. Each row is
  // walked only where it crosses the segment's reach (a capsule: one interval per row).
  void drawPixels(size_t i, Box box) const {
    const float reach2 = reach_ * reach_;
    const Segment& s = path_.segments[i];
    const bool first = i == 0, last = i + 1 == path_.segments.size();
    const Vec2 end = s.end();
    const Vec2 before = first ? Vec2{} : turnNormal(i - 1), after = last ? Vec2{} : turnNormal(i);
    const float invLength = std::sqrt(s.invLength2);
    const Capsule capsule = capsuleOf(s);
    const float invBeforeX = before.x != 0 ? 1 / before.x : 0, invAfterX = after.x != 0 ? 1 / after.x : 0;
    for (int y = box.y0; y < box.y1; ++y) {
      const float py = float(y) + 0.5f;
      float lo = 0, hi = 0;
      if (!capsuleRow(capsule, py, lo, hi)) continue;
      uint32_t* r = row(y);
      int x0 = std::max(box.x0, atOrBelow(lo - 0.5f)), x1 = std::min(box.x1, atOrAbove(hi + 0.5f));
      const float dy = py - s.a.y, ey = py - end.y;
      // The halving lines at the joints cut the row too: its pixels beyond them belong to the
      // neighbours, so they are not visited (a pixel to spare each side; the test below decides).
      if (!first) narrowToSide(before.x, invBeforeX, dy * before.y - s.a.x * before.x, true, x0, x1);
      if (!last) narrowToSide(after.x, invAfterX, ey * after.y - end.x * after.x, false, x0, x1);
      if (x0 >= x1) continue;
      // How far along the segment (0..1) and how far from its line, worked out for each pixel
      // from its own place (not stepped from the row's start), so a pixel is lit the same
      // whatever part of the frame is drawn.
      const float alongAt0 = (dy * s.ab.y - s.a.x * s.ab.x) * s.invLength2;
      const float acrossAt0 = (-s.a.x * s.ab.y - dy * s.ab.x) * invLength;
      const float alongStep = s.ab.x * s.invLength2, acrossStep = s.ab.y * invLength;
      // Four pixels at a time, the row's last ones too, so every pixel takes the very same
      // steps wherever a part of the frame cuts the row.
      for (int x = x0; x < x1; x += kLanes) {
        const F4 px = __builtin_convertvector(x + kLaneOffsets, F4) + 0.5f;
        const F4 along = alongAt0 + px * alongStep, across = acrossAt0 + px * acrossStep;
        const F4 ea = px - s.a.x, eb = px - end.x;
        F4 d2 = across * across;
        d2 = select(along < 0, ea * ea + dy * dy, d2);
        d2 = select(along > 1, eb * eb + ey * ey, d2);
        I4 mine = d2 < reach2;
        // Worked out the same way by both segments of a joint, so exactly one of them takes a
        // pixel: the earlier one those on the halving line itself.
        if (!first) mine &= ea * before.x + dy * before.y > 0;
        if (!last) mine &= eb * after.x + ey * after.y <= 0;
        if (noneOf(mine)) continue;
        const I4 k = __builtin_convertvector(select(mine, d2, F4{}) * tableScale_ + 0.5f, I4);
        const I4 at = select(mine, k, I4{} + kTable);
        const U4 light = {(*table_)[size_t(at[0])], (*table_)[size_t(at[1])], (*table_)[size_t(at[2])],
                          (*table_)[size_t(at[3])]};
        addLanes(r + x, std::min(kLanes, x1 - x), t_.width - x, light);
      }
    }
  }

  /// What the rows of a segment's reach are worked out from, the same for every row.
  struct Capsule {
    Vec2 a, b;
    Vec2 u, n;  ///< along the segment, and across it
    float length = 0;
    float invUx = 0, invNx = 0;  ///< 1 / u.x and 1 / n.x, or 0 where they are (nearly) 0
  };
  Capsule capsuleOf(const Segment& s) const {
    Capsule c;
    c.a = s.a, c.b = s.end();
    c.length = std::sqrt(1 / s.invLength2);
    c.u = s.ab * (1 / c.length);
    c.n = {-c.u.y, c.u.x};
    c.invUx = std::fabs(c.u.x) < 1e-6f ? 0 : 1 / c.u.x;
    c.invNx = std::fabs(c.n.x) < 1e-6f ? 0 : 1 / c.n.x;
    return c;
  }

  // Narrows the pixels [x0, x1) of a row to those whose centre px may have
  // slope * px + offset > 0 (`above`) or <= 0, with a pixel to spare on the side cut (the
  // slope's inverse given, worked out once per segment).
  static void narrowToSide(float slope, float inverseSlope, float offset, bool above, int& x0, int& x1) {
    if (std::fabs(slope) < 1e-3f) return;
    const float t = -offset * inverseSlope - 0.5f;  // the pixel index where the line crosses the row
    if ((slope > 0) == above)
      x0 = std::max(x0, atOrBelow(t) - 1);
    else
      x1 = std::min(x1, atOrAbove(t) + 2);
  }

  // Where the row at `py` crosses the reach of a segment: the band along it and the discs at
  // its ends.
  bool capsuleRow(const Capsule& c, float py, float& lo, float& hi) const {
    lo = std::numeric_limits<float>::max();
    hi = std::numeric_limits<float>::lowest();
    auto disc = [&](Vec2 centre) {
      const float dy = py - centre.y, h2 = reach_ * reach_ - dy * dy;
      if (h2 <= 0) return;
      const float h = std::sqrt(h2);
      lo = std::min(lo, centre.x - h);
      hi = std::max(hi, centre.x + h);
    };
    disc(c.a);
    disc(c.b);
    // The band: 0 <= along <= length and |across| <= reach, both linear in x.
    float b0 = std::numeric_limits<float>::lowest(), b1 = std::numeric_limits<float>::max();
    const float dy = py - c.a.y;
    if (!within(c.invUx, dy * c.u.y - c.a.x * c.u.x, 0, c.length, b0, b1)) return hi >= lo;
    if (!within(c.invNx, dy * c.n.y - c.a.x * c.n.x, -reach_, reach_, b0, b1)) return hi >= lo;
    lo = std::min(lo, b0);
    hi = std::max(hi, b1);
    return hi >= lo;
  }

  // Narrows [x0, x1] to where lo <= slope * x + offset <= hi, the slope given by its inverse
  // (0 for a slope of 0); false when nothing is left.
  static bool within(float inverseSlope, float offset, float lo, float hi, float& x0, float& x1) {
    if (inverseSlope == 0) return offset >= lo && offset <= hi;
    float a = (lo - offset) * inverseSlope, b = (hi - offset) * inverseSlope;
    if (a > b) std::swap(a, b);
    x0 = std::max(x0, a);
    x1 = std::min(x1, b);
    return x0 <= x1;
  }

  // A horizontal or vertical run: away from its ends (farther than the reach) no other part
  // of the path can be nearer, and the light across the run is the same all along it.
  void drawStraight(size_t i) {
    const Segment& s = path_.segments[i];
    const Vec2 b = s.end();
    const bool horizontal = std::fabs(s.ab.y) < 1e-3f;
    const float lo = horizontal ? std::min(s.a.x, b.x) : std::min(s.a.y, b.y);
    const float hi = horizontal ? std::max(s.a.x, b.x) : std::max(s.a.y, b.y);
    // A pixel to spare, so the band never reaches a pixel that the ends share.
    const float middleLo = lo + reach_ + 1, middleHi = hi - reach_ - 1;
    const Box all = boxOf(s);
    if (middleHi <= middleLo) return drawPixels(i, all);
    const float across = horizontal ? s.a.y : s.a.x;
    // The band across the run, one light per row (horizontal) or per column (vertical).
    const Box band = horizontal ? clip(middleLo, across - reach_, middleHi, across + reach_)
                                : clip(across - reach_, middleLo, across + reach_, middleHi);
    // The two ends, where the corners and caps are.
    if (horizontal) {
      drawPixels(i, {all.x0, all.y0, std::min(all.x1, band.x0), all.y1});
      drawPixels(i, {std::max(all.x0, band.x1), all.y0, all.x1, all.y1});
    } else {
      drawPixels(i, {all.x0, all.y0, all.x1, std::min(all.y1, band.y0)});
      drawPixels(i, {all.x0, std::max(all.y0, band.y1), all.x1, all.y1});
    }
    if (band.x0 >= band.x1 || band.y0 >= band.y1) return;
    const int n = band.x1 - band.x0;
    if (horizontal) {
      for (int y = band.y0; y < band.y1; ++y) {
        const Light l = lightAt(std::fabs(float(y) + 0.5f - across));
        addRow(row(y) + band.x0, n, [l](int) { return U4{} + l; });
      }
      return;
    }
    across_.clear();
    for (int x = band.x0; x < band.x1; ++x) across_.push_back(lightAt(std::fabs(float(x) + 0.5f - across)));
    across_.resize(across_.size() + kLanes);  // a full group's read past the last
    for (int y = band.y0; y < band.y1; ++y)
      addRow(row(y) + band.x0, n, [this](int k) { return loadPixels(&across_[size_t(k)]); });
  }

  PixelView t_;
  PixelBox clip_;  ///< within the target
  const Path& path_;
  std::vector<Ink> inks_;
  float reach_;
  std::vector<Light> across_;  ///< scratch: the light of each column across a vertical run
  const Table* table_ = nullptr;
  float tableScale_ = 0;
};

}  // namespace

void addSoftLight(PixelView target, const std::vector<Vec2>& points, std::span<const LightLayer> layers,
                  const PixelBox* clip) {
  if (!target.pixels || layers.empty()) return;
  PixelBox within{0, 0, target.width, target.height};
  if (clip)
    within = {std::max(within.x0, clip->x0), std::max(within.y0, clip->y0), std::min(within.x1, clip->x1),
              std::min(within.y1, clip->y1)};
  if (within.empty()) return;
  float reach = 0;
  std::vector<Ink> inks;
  for (const LightLayer& l : layers) {
    if (l.halfWidth <= 0 || l.color.a <= 0) continue;
    reach = std::max(reach, l.halfWidth);
    const float k = 255 * std::clamp(l.color.a, 0.f, 1.f);
    inks.push_back({1 / l.halfWidth, l.color.r * k, l.color.g * k, l.color.b * k});
  }
  if (points.size() < 2 || inks.empty()) return;
  const Path& path = pathOf(points);
  if (path.segments.empty()) return;
  Stroke(target, within, path, std::move(inks), reach).draw();
}

}  // namespace engine::sdl
