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

std::optional<float> hitDistance(engine::Vec2 origin, engine::Vec2 unit, const engine::Rect& box) {
  if (box.contains(origin)) return std::nullopt;  // the ray starts inside: never reported
  return engine::rayEntry(origin, unit, box);
}

int registryIndex(const engine::BoxCollider2D* c) {
  const auto& all = engine::Physics2D::colliders();
  auto it = std::find(all.begin(), all.end(), c);
  return it == all.end() ? std::numeric_limits<int>::max() : int(it - all.begin());
}

bool nearLane(float f, long& lane) {
  // floor(f + 0.5) rounds like lround for every value a board can produce, without a call.
  const float rounded = std::floor(f + 0.5f);
  if (!(std::abs(f - rounded) <= kOnCell) || std::abs(rounded) > 1e6f) return false;
  lane = long(rounded);
  return true;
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
  inversePitch_ = frame_ ? 1 / frame_->pitch : 0;
  walk_ = frame_ && classify(*frame_);
  prune_ = false;
  if (walk_) {
    buildNextTables();
    buildCounts();
  }
  if (frame_ && !walk_) bucket(*frame_);
}

bool RayGrid::classify(const CellFrame& f) {
  cells_.assign(size_t(f.rows) * size_t(f.cols), -1);
  entryCells_.assign(entries_.size(), {0, 0});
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
    entryCells_[i] = {int(row), int(col)};
  }
  return true;
}

void RayGrid::buildNextTables() {
  const CellFrame& f = *frame_;
  const size_t R = size_t(f.rows), C = size_t(f.cols);
  // Row tables hold cols + 2 slots per row (columns -1 .. cols), column tables rows + 2.
  nextRight_.assign(R * (C + 2), -1);
  nextLeft_.assign(R * (C + 2), -1);
  nextUp_.assign(C * (R + 2), -1);
  nextDown_.assign(C * (R + 2), -1);
  for (size_t r = 0; r < R; ++r) {
    int met = -1;
    for (size_t k = C + 2; k-- > 0;) {  // slot k is column k - 1
      nextRight_[r * (C + 2) + k] = met;
      if (k >= 1 && k <= C && cells_[r * C + k - 1] >= 0) met = cells_[r * C + k - 1];
    }
    met = -1;
    for (size_t k = 0; k < C + 2; ++k) {
      nextLeft_[r * (C + 2) + k] = met;
      if (k >= 1 && k <= C && cells_[r * C + k - 1] >= 0) met = cells_[r * C + k - 1];
    }
  }
  for (size_t c = 0; c < C; ++c) {
    int met = -1;
    for (size_t k = 0; k < R + 2; ++k) {  // slot k is row k - 1; up is toward row -1
      nextUp_[c * (R + 2) + k] = met;
      if (k >= 1 && k <= R && cells_[(k - 1) * C + c] >= 0) met = cells_[(k - 1) * C + c];
    }
    met = -1;
    for (size_t k = R + 2; k-- > 0;) {
      nextDown_[c * (R + 2) + k] = met;
      if (k >= 1 && k <= R && cells_[(k - 1) * C + c] >= 0) met = cells_[(k - 1) * C + c];
    }
  }
}

std::optional<RayHit> RayGrid::lookUp(long row, long col, engine::Vec2 dir) const {
  const CellFrame& f = *frame_;
  const bool horizontal = dir.y == 0;
  const long lane = horizontal ? row : col, along = horizontal ? col : row;
  const long lanes = horizontal ? f.rows : f.cols, length = horizontal ? f.cols : f.rows;
  if (lane < 0 || lane >= lanes) return std::nullopt;  // a ring lane holds no tile
  const size_t slot = size_t(lane) * size_t(length + 2) + size_t(along + 1);
  const int i =
      horizontal ? (dir.x > 0 ? nextRight_ : nextLeft_)[slot] : (dir.y > 0 ? nextUp_ : nextDown_)[slot];
  if (i < 0) return std::nullopt;
  return RayHit{entries_[size_t(i)].tile, entries_[size_t(i)].centre};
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
    long row = 0, col = 0;
    const bool onRow = nearLane((f.origin.y - origin.y) * inversePitch_, row);
    const bool onCol = nearLane((origin.x - f.origin.x) * inversePitch_, col);
    // From a cell centre (the searches' only origins) the tables answer at once: a box
    // contains the centre of its own cell only, and covers its lane only.
    if (onRow && onCol && row >= -1 && row <= f.rows && col >= -1 && col <= f.cols)
      return lookUp(row, col, dir);
    if (dir.y == 0 ? onRow : onCol) return walk(origin, dir, dir.y == 0 ? row : col);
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

namespace PairuGame {

void RayGrid::buildCounts() {
  const CellFrame& f = *frame_;
  const int R = f.rows, C = f.cols;
  rowCount_.assign(size_t(R + 2) * size_t(C + 3), 0);
  colCount_.assign(size_t(C + 2) * size_t(R + 3), 0);
  auto occupied = [&](int r, int c) {
    return r >= 0 && r < R && c >= 0 && c < C && cells_[size_t(r) * size_t(C) + size_t(c)] >= 0;
  };
  for (int r = -1; r <= R; ++r)
    for (int c = -1; c <= C; ++c)
      rowCount_[size_t(r + 1) * size_t(C + 3) + size_t(c + 2)] =
          rowCount_[size_t(r + 1) * size_t(C + 3) + size_t(c + 1)] + occupied(r, c);
  for (int c = -1; c <= C; ++c)
    for (int r = -1; r <= R; ++r)
      colCount_[size_t(c + 1) * size_t(R + 3) + size_t(r + 2)] =
          colCount_[size_t(c + 1) * size_t(R + 3) + size_t(r + 1)] + occupied(r, c);
  entryOf_.clear();
  kindEntries_.clear();
  for (size_t i = 0; i < entries_.size(); ++i) {
    entryOf_[entries_[i].tile] = int(i);
    kindEntries_[entries_[i].tile->ID].push_back(int(i));
  }
}

bool RayGrid::rowFree(int r, int c1, int c2) const {
  if (c1 > c2) std::swap(c1, c2);
  const size_t base = size_t(r + 1) * size_t(frame_->cols + 3);
  return rowCount_[base + size_t(c2 + 2)] == rowCount_[base + size_t(c1 + 1)];
}

bool RayGrid::colFree(int c, int r1, int r2) const {
  if (r1 > r2) std::swap(r1, r2);
  const size_t base = size_t(c + 1) * size_t(frame_->rows + 3);
  return colCount_[base + size_t(r2 + 2)] == colCount_[base + size_t(r1 + 1)];
}

// Every path of at most three segments runs A - (y, xa) - (y, xb) - B with its middle along a
// row y, or A - (ya, x) - (yb, x) - B along a column x (straight and one-corner paths are the
// cases where a leg is empty). The legs are checked without their end tiles.
bool RayGrid::joinCells(std::pair<int, int> a, std::pair<int, int> b) const {
  const auto [ra, ca] = a;
  const auto [rb, cb] = b;
  const int R = frame_->rows, C = frame_->cols;
  auto legFreeInColumn = [&](int c, int from, int to) {  // rows between, `from` left out
    if (from == to) return true;
    return colFree(c, from < to ? from + 1 : to, from < to ? to : from - 1);
  };
  auto legFreeInRow = [&](int r, int from, int to) {
    if (from == to) return true;
    return rowFree(r, from < to ? from + 1 : to, from < to ? to : from - 1);
  };
  auto between = [](int x, int y) { return std::abs(x - y) <= 1; };  // nothing strictly between
  for (int y = -1; y <= R; ++y) {
    if (!legFreeInColumn(ca, ra, y) || !legFreeInColumn(cb, rb, y)) continue;
    if (between(ca, cb) || rowFree(y, std::min(ca, cb) + 1, std::max(ca, cb) - 1)) return true;
  }
  for (int x = -1; x <= C; ++x) {
    if (!legFreeInRow(ra, ca, x) || !legFreeInRow(rb, cb, x)) continue;
    if (between(ra, rb) || colFree(x, std::min(ra, rb) + 1, std::max(ra, rb) - 1)) return true;
  }
  return false;
}

bool RayGrid::joinCellsFirst(std::pair<int, int> a, std::pair<int, int> b, bool alongRow, int side) const {
  // The transposed board turns a first segment along a column into one along a row.
  auto [ra, ca] = a;
  auto [rb, cb] = b;
  const int lanes = alongRow ? frame_->cols : frame_->rows;
  auto free = [&](bool row, int lane, int from, int to) {
    if (from > to) return true;
    return row == alongRow ? rowFree(lane, from, to) : colFree(lane, from, to);
  };
  if (!alongRow) {
    std::swap(ra, ca);
    std::swap(rb, cb);
  }
  // In these coordinates a runs along its "row" ra toward side; the middle runs along the
  // "column" x, and the last leg along b's row rb.
  if (ra == rb && (cb - ca) * side > 0)  // straight
    return free(true, ra, std::min(ca, cb) + 1, std::max(ca, cb) - 1);
  for (int x = ca + side; x >= -1 && x <= lanes; x += side) {
    // a's leg, corner (ra, x) included; it is blocked from here on once it is blocked.
    if (!free(true, ra, std::min(ca + side, x), std::max(ca + side, x))) break;
    if (x == cb && ra != rb) {
      if (free(false, x, std::min(ra, rb) + 1, std::max(ra, rb) - 1)) return true;  // one corner
      continue;
    }
    const bool legB = x < cb ? free(true, rb, x, cb - 1) : free(true, rb, cb + 1, x);
    if (legB && free(false, x, std::min(ra, rb) + 1, std::max(ra, rb) - 1)) return true;
  }
  return false;
}

bool RayGrid::couldJoinToward(const PairuItem& a, const PairuItem& b, engine::Vec2 d) const {
  if (!prune_) return true;
  auto ia = entryOf_.find(&a), ib = entryOf_.find(&b);
  if (ia == entryOf_.end() || ib == entryOf_.end()) return true;
  if (ia->second == ib->second) return false;
  const bool alongRow = d.y == 0;
  // Rows count downward on the grid, so "up" is toward smaller rows.
  const int side = alongRow ? (d.x > 0 ? 1 : -1) : (d.y > 0 ? -1 : 1);
  return joinCellsFirst(entryCells_[size_t(ia->second)], entryCells_[size_t(ib->second)], alongRow, side);
}

bool RayGrid::couldJoin(const PairuItem& a, const PairuItem& b) const {
  if (!prune_) return true;
  auto ia = entryOf_.find(&a), ib = entryOf_.find(&b);
  if (ia == entryOf_.end() || ib == entryOf_.end()) return true;
  if (ia->second == ib->second) return false;
  return joinCells(entryCells_[size_t(ia->second)], entryCells_[size_t(ib->second)]);
}

bool RayGrid::couldHavePartner(const PairuItem& a) const {
  if (!prune_) return true;
  auto ia = entryOf_.find(&a);
  if (ia == entryOf_.end()) return true;
  auto kind = kindEntries_.find(a.ID);
  if (kind == kindEntries_.end()) return true;
  for (int other : kind->second)
    if (other != ia->second && joinCells(entryCells_[size_t(ia->second)], entryCells_[size_t(other)]))
      return true;
  return false;
}

}  // namespace PairuGame
