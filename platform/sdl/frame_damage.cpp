#include "platform/sdl/frame_damage.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

constexpr int kSpare = 2;  ///< pixels round every reach, for the rounding of positions

PixelBox boxAround(float x0, float y0, float x1, float y1, float grow) {
  return {int(std::floor(x0 - grow)) - kSpare, int(std::floor(y0 - grow)) - kSpare,
          int(std::ceil(x1 + grow)) + kSpare, int(std::ceil(y1 + grow)) + kSpare};
}

PixelBox clamped(PixelBox b, int width, int height) {
  return {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, width), std::min(b.y1, height)};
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
    case DrawKind::Line: {
      if (cmd.points.empty()) return {};
      float x0 = cmd.points[0].x, y0 = cmd.points[0].y, x1 = x0, y1 = y0;
      for (Vec2 p : cmd.points) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
      }
      // The widest look (lightning's strands wave about the path with a glow round them)
      // stays within two and a half widths of it.
      return {boxAround(x0, y0, x1, y1, 2.5f * std::max(cmd.width, 1.f) + 4), false};
    }
  }
  return {};
}

Damage::Damage(int width, int height, size_t most) : width_(width), height_(height), most_(most) {}

void Damage::add(PixelBox b) {
  b = clamped(b, width_, height_);
  if (b.empty()) return;
  boxes_.push_back(b);
  settle();
}

// Boxes that overlap become one; past the most kept, the two whose joining adds the least
// area join.
void Damage::settle() {
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < boxes_.size() && !merged; ++i)
      for (size_t j = i + 1; j < boxes_.size() && !merged; ++j)
        if (boxes_[i].overlaps(boxes_[j])) {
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
  for (const PixelBox& b : boxes_)
    if (r.overlaps(b) && !b.contains(r)) {
      add(r);
      return true;
    }
  return false;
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
  for (size_t i = prefix; i + suffix < n0; ++i)
    if (n0 != n1 || !same(i, i)) damage.add(shape(before, i).reach);
  for (size_t i = prefix; i + suffix < n1; ++i)
    if (n0 != n1 || !same(i, i)) damage.add(shape(after, i).reach);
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
