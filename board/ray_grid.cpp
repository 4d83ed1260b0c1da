#include "board/ray_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/pairu_item.h"
#include "platform/object.h"

namespace PairuGame {

namespace {

// How far (in pitches) a tile or an origin may stray from a cell centre or a lane and still
// count as standing on it. The lane test is the only shortcut of the cell walk: colliders are
// about 0.9 of a cell, so a margin this small cannot change which boxes a ray crosses.
constexpr float kOnCell = 1e-3f;

// The physics query's own box test (slab method): the entry distance of the ray, or nothing.
std::optional<float> entryDistance(engine::Vec2 o, engine::Vec2 d, const engine::Rect& b) {
  float tMin = 0, tMax = std::numeric_limits<float>::infinity();
  const float lo[2] = {b.x, b.y}, hi[2] = {b.x + b.w, b.y + b.h};
  const float oo[2] = {o.x, o.y}, dd[2] = {d.x, d.y};
  for (int axis = 0; axis < 2; ++axis) {
    if (dd[axis] == 0) {
      if (oo[axis] < lo[axis] || oo[axis] > hi[axis]) return std::nullopt;
      continue;
    }
    float t1 = (lo[axis] - oo[axis]) / dd[axis], t2 = (hi[axis] - oo[axis]) / dd[axis];
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return std::nullopt;
  }
  return tMin;
}

std::optional<float> hitDistance(engine::Vec2 origin, engine::Vec2 unit, const engine::Rect& box) {
  if (box.contains(origin)) return std::nullopt;  // the ray starts inside: never reported
  return entryDistance(origin, unit, box);
}

int registryIndex(const engine::BoxCollider2D* c) {
  const auto& all = engine::Physics2D::colliders();
  auto it = std::find(all.begin(), all.end(), c);
  return it == all.end() ? std::numeric_limits<int>::max() : int(it - all.begin());
}

bool nearLane(float f, long& lane) {
  lane = std::lround(f);
  return std::abs(f - float(lane)) <= kOnCell;
}

}  // namespace

void RayGrid::rebuild(const std::vector<engine::Ref<PairuItem>>& tiles,
                      const std::optional<CellFrame>& frame) {
  entries_.clear();
  for (const auto& ref : tiles) {
    PairuItem* tile = ref.get();
    if (!tile || !tile->object().activeInHierarchy()) continue;
    const engine::BoxCollider2D* collider = tile->collider();
    if (!collider || !collider->isLive()) continue;
    entries_.push_back({tile, collider, collider->worldBox(), tile->object().position().xy()});
  }
  frame_ = frame;
  if (frame_ && !(frame_->pitch > 0 && frame_->rows > 0 && frame_->cols > 0)) frame_.reset();
  walk_ = frame_ && classify(*frame_);
  if (frame_ && !walk_) bucket(*frame_);
}

bool RayGrid::classify(const CellFrame& f) {
  cells_.assign(size_t(f.rows) * size_t(f.cols), -1);
  for (size_t i = 0; i < entries_.size(); ++i) {
    const engine::Rect& b = entries_[i].box;
    const engine::Vec2 c = b.center();
    long col = 0, row = 0;
    if (!nearLane((c.x - f.origin.x) / f.pitch, col) || !nearLane((f.origin.y - c.y) / f.pitch, row))
      return false;
    if (row < 0 || row >= f.rows || col < 0 || col >= f.cols) return false;
    const float halfW = b.w / 2 / f.pitch, halfH = b.h / 2 / f.pitch;
    // A box must cover its own lane and stay clear of the next one, whatever the origin's slack.
    for (float half : {halfW, halfH})
      if (half < 4 * kOnCell || half > 1 - 4 * kOnCell) return false;
    int& cell = cells_[size_t(row) * size_t(f.cols) + size_t(col)];
    if (cell >= 0) return false;
    cell = int(i);
  }
  return true;
}

void RayGrid::bucket(const CellFrame& f) {
  // Lanes -1 .. rows (or cols); tiles beyond gather in the outermost lanes, which the clamped
  // lane range of a query then always includes when it comes near them.
  rowLanes_.assign(size_t(f.rows) + 2, {});
  colLanes_.assign(size_t(f.cols) + 2, {});
  reach_ = 0.5f;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const engine::Rect& b = entries_[i].box;
    const engine::Vec2 c = b.center();
    const long col = std::clamp(std::lround((c.x - f.origin.x) / f.pitch), -1L, long(f.cols));
    const long row = std::clamp(std::lround((f.origin.y - c.y) / f.pitch), -1L, long(f.rows));
    rowLanes_[size_t(row + 1)].push_back(int(i));
    colLanes_[size_t(col + 1)].push_back(int(i));
    reach_ = std::max(reach_, std::max(b.w, b.h) / 2 / f.pitch);
  }
}

bool RayGrid::before(const Entry& a, float ta, const Entry& b, float tb) {
  if (ta != tb) return ta < tb;
  // The physics query keeps the earliest-registered of equally near colliders.
  return registryIndex(a.collider) < registryIndex(b.collider);
}

std::optional<RayHit> RayGrid::nearestOf(engine::Vec2 origin, engine::Vec2 dir,
                                         const std::vector<int>& candidates) const {
  const Entry* best = nullptr;
  float bestT = 0;
  for (int i : candidates) {
    const Entry& e = entries_[size_t(i)];
    auto t = hitDistance(origin, dir, e.box);
    if (t && (!best || before(e, *t, *best, bestT))) {
      best = &e;
      bestT = *t;
    }
  }
  if (!best) return std::nullopt;
  return RayHit{best->tile, best->centre};
}

std::optional<RayHit> RayGrid::cast(engine::Vec2 origin, engine::Vec2 direction) const {
  const float len = direction.length();
  if (len == 0) return std::nullopt;
  const engine::Vec2 dir = direction * (1 / len);
  if (!walk_) return scan(origin, dir);
  if (dir.x == 0 || dir.y == 0) {
    const CellFrame& f = *frame_;
    const float across = dir.y == 0 ? (f.origin.y - origin.y) / f.pitch : (origin.x - f.origin.x) / f.pitch;
    long lane = 0;
    if (nearLane(across, lane)) return walk(origin, dir, lane);
  }
  // An origin off every lane (or a slanted ray) is not walked; testing every box answers it.
  return nearestOf(origin, dir, all());
}

std::vector<int> RayGrid::all() const {
  std::vector<int> every(entries_.size());
  for (size_t i = 0; i < entries_.size(); ++i) every[i] = int(i);
  return every;
}

std::optional<RayHit> RayGrid::walk(engine::Vec2 origin, engine::Vec2 dir, long lane) const {
  const CellFrame& f = *frame_;
  const float fc = (origin.x - f.origin.x) / f.pitch, fr = (f.origin.y - origin.y) / f.pitch;
  const bool horizontal = dir.y == 0;
  const long laneCount = horizontal ? f.rows : f.cols;
  if (lane < 0 || lane >= laneCount) return std::nullopt;
  // Along the lane, cells grow with x for a row and shrink with y for a column.
  const float along = horizontal ? fc : fr;
  const int step = (horizontal ? dir.x : -dir.y) > 0 ? 1 : -1;
  const long length = horizontal ? f.cols : f.rows;
  long k = step > 0 ? long(std::floor(along)) - 1 : long(std::ceil(along)) + 1;
  if (step > 0) k = std::max(k, 0L);
  if (step < 0) k = std::min(k, length - 1);
  for (; k >= 0 && k < length; k += step) {
    const size_t cell =
        horizontal ? size_t(lane) * size_t(f.cols) + size_t(k) : size_t(k) * size_t(f.cols) + size_t(lane);
    const int i = cells_[cell];
    if (i < 0) continue;
    const Entry& e = entries_[size_t(i)];
    if (hitDistance(origin, dir, e.box)) return RayHit{e.tile, e.centre};
  }
  return std::nullopt;
}

std::optional<RayHit> RayGrid::scan(engine::Vec2 origin, engine::Vec2 dir) const {
  if (!frame_ || (dir.x != 0 && dir.y != 0)) return nearestOf(origin, dir, all());
  std::vector<int> candidates;
  const CellFrame& f = *frame_;
  const bool horizontal = dir.y == 0;
  const float across = horizontal ? (f.origin.y - origin.y) / f.pitch : (origin.x - f.origin.x) / f.pitch;
  const auto& lanes = horizontal ? rowLanes_ : colLanes_;
  const long last = long(lanes.size()) - 1;
  const long lo = std::clamp(long(std::floor(across - 0.5f - reach_)) + 1, 0L, last);
  const long hi = std::clamp(long(std::ceil(across + 0.5f + reach_)) + 1, 0L, last);
  for (long l = lo; l <= hi; ++l)
    candidates.insert(candidates.end(), lanes[size_t(l)].begin(), lanes[size_t(l)].end());
  return nearestOf(origin, dir, candidates);
}

}  // namespace PairuGame
