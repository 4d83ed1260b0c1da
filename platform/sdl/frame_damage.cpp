#include "platform/sdl/frame_damage.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

constexpr int kSpare = 2;           ///< pixels round every reach, for the rounding of positions
constexpr size_t kAlignAhead = 8;   ///< how far ahead two draw lists that parted are looked at to meet
constexpr int kAlignBudget = 2000;  ///< comparisons a frame may spend on that

PixelBox boxAround(float x0, float y0, float x1, float y1, float grow) {
  return {int(std::floor(x0 - grow)) - kSpare, int(std::floor(y0 - grow)) - kSpare,
          int(std::ceil(x1 + grow)) + kSpare, int(std::ceil(y1 + grow)) + kSpare};
}

PixelBox clamped(PixelBox b, int width, int height) {
  return {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, width), std::min(b.y1, height)};
}

// Unless the renderer knows better, the widest look of a line (lightning's strands wave
// about the path with a glow round them) stays within two and a half widths of it.
float lineGrow(const DrawCmd& cmd) { return 2.5f * std::max(cmd.width, 1.f) + 4; }

// What a changed command damages: its reach, or for light that a clip cuts exactly, the
// reach of each of its segments, so a link bent round the board does not damage the whole
// box it spans.
void addChanged(Damage& damage, const DrawCmd& cmd, const CommandShape& shape) {
  if (cmd.kind != DrawKind::Line || !shape.cutExactly || cmd.points.size() < 3)
    return damage.add(shape.reach);
  const float grow = shape.lineReach;
  for (size_t k = 1; k < cmd.points.size(); ++k) {
    const Vec2 a = cmd.points[k - 1], b = cmd.points[k];
    damage.add(
        boxAround(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), grow));
  }
}

}  // namespace

PixelBox PixelBox::joined(const PixelBox& o) const {
  if (o.empty()) return *this;
  if (empty()) return o;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

CommandShape shapeOf(const DrawCmd& cmd) {
  const Rect& r = cmd.rect;
  switch (cmd.kind) {
    case DrawKind::Rect:
    case DrawKind::Image:
    case DrawKind::Text: {
      if (cmd.rotation == 0) return {boxAround(r.x, r.y, r.x + r.w, r.y + r.h, 0), true};
      // Turned about its centre, it stays within the circle through its corners.
      const float half = std::sqrt(r.w * r.w + r.h * r.h) / 2;
      const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
      return {boxAround(cx - half, cy - half, cx + half, cy + half, 0), false};
    }
    case DrawKind::Line: return lineShape(cmd, lineGrow(cmd));
  }
  return {};
}

CommandShape lineShape(const DrawCmd& cmd, float lineReach) {
  if (cmd.points.empty()) return {};
  float x0 = cmd.points[0].x, y0 = cmd.points[0].y, x1 = x0, y1 = y0;
  for (Vec2 p : cmd.points) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {boxAround(x0, y0, x1, y1, lineReach), false, lineReach};
}

Damage::Damage(int width, int height, size_t most) : width_(width), height_(height), most_(most) {}

void Damage::add(PixelBox b) {
  b = clamped(b, width_, height_);
  if (b.empty()) return;
  boxes_.push_back(b);
  settle();
}

// Boxes that overlap become one where that draws no more than the two (drawing a part twice
// gives the same pixels, so two boxes crossing at a corner may stay two); past the most kept,
// the two whose joining adds the least area join.
void Damage::settle() {
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < boxes_.size() && !merged; ++i)
      for (size_t j = i + 1; j < boxes_.size() && !merged; ++j)
        if (boxes_[i].overlaps(boxes_[j]) &&
            boxes_[i].joined(boxes_[j]).area() <= boxes_[i].area() + boxes_[j].area()) {
          boxes_[i] = boxes_[i].joined(boxes_[j]);
          boxes_.erase(boxes_.begin() + long(j));
          merged = true;
        }
  }
  while (boxes_.size() > most_) {
    size_t bi = 0, bj = 1;
    long best = -1;
    for (size_t i = 0; i < boxes_.size(); ++i)
      for (size_t j = i + 1; j < boxes_.size(); ++j) {
        const long cost = boxes_[i].joined(boxes_[j]).area() - boxes_[i].area() - boxes_[j].area();
        if (best < 0 || cost < best) best = cost, bi = i, bj = j;
      }
    boxes_[bi] = boxes_[bi].joined(boxes_[bj]);
    boxes_.erase(boxes_.begin() + long(bj));
    settle();
  }
}

bool Damage::holdWhole(const PixelBox& reach) {
  const PixelBox r = clamped(reach, width_, height_);
  bool cut = false;
  for (const PixelBox& b : boxes_) cut = cut || (r.overlaps(b) && !b.contains(r));
  if (!cut) return false;
  // Every box that reaches into it is drawn with it whole, as one box: none may cut it.
  PixelBox whole = r;
  for (bool grew = true; grew;) {
    grew = false;
    for (size_t i = 0; i < boxes_.size(); ++i)
      if (boxes_[i].overlaps(whole)) {
        whole = whole.joined(boxes_[i]);
        boxes_.erase(boxes_.begin() + long(i));
        grew = true;
        break;
      }
  }
  boxes_.push_back(whole);
  settle();
  return true;
}

long Damage::area() const {
  long sum = 0;
  for (const PixelBox& b : boxes_) sum += b.area();
  return sum;
}

std::optional<Damage> damageBetween(const DrawList& before, const DrawList& after,
                                    const std::function<CommandShape(const DrawList&, size_t)>& shape,
                                    const std::function<bool(size_t)>& alsoChanged) {
  if (before.width != after.width || before.height != after.height ||
      !(before.clearColor == after.clearColor))
    return std::nullopt;
  const size_t n0 = before.cmds.size(), n1 = after.cmds.size(), common = std::min(n0, n1);
  auto same = [&](size_t i0, size_t i1) { return before.cmds[i0] == after.cmds[i1] && !alsoChanged(i1); };
  size_t prefix = 0, suffix = 0;
  while (prefix < common && same(prefix, prefix)) ++prefix;
  while (suffix < common - prefix && same(n0 - 1 - suffix, n1 - 1 - suffix)) ++suffix;
  Damage damage(after.width, after.height);
  // The middle is walked in step, both lists at once. Where they part while one list has
  // commands the other has not (a picture shown or gone between the others), the nearest
  // place they meet again is looked for a few commands ahead: what is skipped on either side
  // is damaged and the rest keeps its place, so an effect shown among the tiles does not
  // damage every command drawn after it. (Commands matched keep their order, and whatever a
  // skipped one covers is drawn again, so every pixel left alone is the same.)
  const size_t end0 = n0 - suffix, end1 = n1 - suffix;
  size_t i0 = prefix, i1 = prefix;
  int budget = kAlignBudget;
  auto skip = [&](size_t a, size_t b) {
    for (; a > 0; --a, ++i0) addChanged(damage, before.cmds[i0], shape(before, i0));
    for (; b > 0; --b, ++i1) addChanged(damage, after.cmds[i1], shape(after, i1));
  };
  while (i0 < end0 && i1 < end1) {
    if (same(i0, i1)) {
      ++i0, ++i1;
      continue;
    }
    // Changed where it stands, unless the lists meet again sooner; looked for even when as
    // many commands are left on each side, since one shown here may be one gone further on.
    size_t a = 1, b = 1;
    if (budget > 0) {
      bool met = false;
      for (size_t d = 1; d <= 2 * kAlignAhead && !met && budget > 0; ++d)
        for (size_t k = d > kAlignAhead ? d - kAlignAhead : 0; k <= std::min(d, kAlignAhead) && !met; ++k) {
          const size_t j0 = i0 + k, j1 = i1 + (d - k);
          if (j0 >= end0 || j1 >= end1) continue;
          --budget;
          if (same(j0, j1)) a = k, b = d - k, met = true;
        }
      if (!met) a = b = 1;
    }
    skip(a, b);
  }
  skip(end0 - i0, end1 - i1);
  if (damage.boxes().empty()) return damage;
  // What cannot be cut is drawn whole: the damage grows round it, and may then meet more.
  for (bool grew = true; grew;) {
    grew = false;
    for (size_t i = 0; i < n1; ++i)
      if (const CommandShape s = shape(after, i); !s.cutExactly) grew = damage.holdWhole(s.reach) || grew;
  }
  // Most of the frame: drawing it whole costs no more and keeps no books.
  if (damage.area() * 2 > long(after.width) * long(after.height)) return std::nullopt;
  return damage;
}

}  // namespace engine::sdl
