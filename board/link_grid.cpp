/*
 * Keeps the tiles of a board, with their kinds, centres and boxes, in step with rays_, and plays
 * moves on them: joining a pair, explosions and the fall that follows. reset comes first, since it
 * sizes the tile lists and hands the frame to rays_; setKind and place then fill in each tile by
 * index. fromKinds builds a whole grid from numbers, and settled makes a copy with tiles snapped
 * to cells. join removes tiles and ends in fall, which moves the rest through moveToCell.
 */
#include "board/link_grid.h"

#include <algorithm>
#include <cmath>

namespace PairuGame {

namespace {

// Bounds this close to a cell line (in pitches) lie on it.
constexpr float kOnLine = 5e-4f;

}  // namespace

void LinkGrid::reset(const std::optional<CellFrame>& frame, int tiles) {
  tiles_.assign(size_t(std::max(tiles, 0)), {});
  boxes_.assign(tiles_.size(), {});
  rays_.reset(frame, tiles);
  // The reach is kept across a reset, but its flags depend on the frame, so they are worked out
  // again once rays_ has the new one.
  setReach(minPoint_, maxPoint_, step_);
}

// Stores the bounds and derives two flags from them; without a frame both stay false. minPoint is
// matched to the centre of the first cell and maxPoint to the last. Rows run downward while y
// grows upward, so first has the larger y.
void LinkGrid::setReach(engine::Vec2 minPoint, engine::Vec2 maxPoint, float step) {
  minPoint_ = minPoint;
  maxPoint_ = maxPoint;
  step_ = step;
  boundsInside_ = boundsOnCorners_ = false;
  const auto& f = rays_.frame();
  if (!f) return;
  // The tolerance scales with the cell size: a pitch of 100 allows 0.05 units.
  const float slack = f->pitch * kOnLine;
  const engine::Vec2 first = f->centre(0, 0), last = f->centre(f->rows - 1, f->cols - 1);
  boundsInside_ = true;
  for (engine::Vec2 p : {minPoint, maxPoint})
    if (p.x < first.x - slack || p.x > last.x + slack || p.y > first.y + slack || p.y < last.y - slack)
      boundsInside_ = false;
  auto near = [slack](engine::Vec2 a, engine::Vec2 b) {
    return std::abs(a.x - b.x) <= slack && std::abs(a.y - b.y) <= slack;
  };
  boundsOnCorners_ = near(minPoint, first) && near(maxPoint, last) && std::abs(step - f->pitch) <= slack;
}

void LinkGrid::setKind(int i, int kind, bool locked, bool explosive) {
  Tile& t = tiles_[size_t(i)];
  t.kind = kind;
  t.locked = locked;
  t.explosive = explosive;
}

// Position and box are stored here as well as in rays_, because moveToCell and settled need the
// box size later.
void LinkGrid::place(int i, engine::Vec2 centre, const engine::Rect& box) {
  tiles_[size_t(i)].centre = centre;
  boxes_[size_t(i)] = box;
  rays_.put(i, centre, box);
}

// Updates the centre but takes the tile out of rays_; its last box stays stored.
void LinkGrid::standAside(int i, engine::Vec2 centre) {
  tiles_[size_t(i)].centre = centre;
  rays_.take(i);
}

bool LinkGrid::empty() const {
  for (int i = 0; i < tileCount(); ++i)
    if (blocks(i)) return false;
  return true;
}

// A negative kind is a hole, and the first row sets the column count. Tiles are numbered row by
// row: {{1, -1}, {1, 2}} gives tile 0 at (0, 0), tile 1 at (1, 0) and tile 2 at (1, 1).
LinkGrid LinkGrid::fromKinds(const std::vector<std::vector<int>>& kinds) {
  CellFrame f;
  f.pitch = 1;
  f.rows = int(kinds.size());
  f.cols = kinds.empty() ? 0 : int(kinds[0].size());
  LinkGrid grid;
  int count = 0;
  for (const auto& row : kinds)
    count += int(std::count_if(row.begin(), row.end(), [](int k) { return k >= 0; }));
  grid.reset(f, count);
  grid.setReach(f.centre(0, 0), f.centre(f.rows - 1, f.cols - 1), 1);
  int next = 0;
  for (int r = 0; r < f.rows; ++r)
    for (int c = 0; c < f.cols && c < int(kinds[size_t(r)].size()); ++c) {
      const int kind = kinds[size_t(r)][size_t(c)];
      if (kind < 0) continue;
      grid.setKind(next, kind, false, false);
      const engine::Vec2 at = f.centre(r, c);
      grid.place(next++, at, {at.x - 0.45f, at.y - 0.45f, 0.9f, 0.9f});
    }
  return grid;
}

// Centres the box on the cell and keeps its size. The grid must have a frame.
void LinkGrid::moveToCell(int i, int r, int c) {
  const engine::Vec2 at = rays_.frame()->centre(r, c);
  const engine::Rect& b = boxes_[size_t(i)];
  place(i, at, {at.x - b.w / 2, at.y - b.h / 2, b.w, b.h});
}

// Snaps each blocking tile to its nearest cell in a new grid and leaves this one unchanged. When
// two tiles round to the same cell, the lower index gets it and the other keeps its exact
// position, as do tiles outside the frame.
LinkGrid LinkGrid::settled() const {
  LinkGrid out;
  out.tiles_ = tiles_;
  out.boxes_ = boxes_;
  out.rays_.reset(frame(), tileCount());
  const auto& f = frame();
  if (f) out.setReach(f->centre(0, 0), f->centre(f->rows - 1, f->cols - 1), f->pitch);
  for (int i = 0; i < tileCount(); ++i) {
    if (!blocks(i)) continue;
    const engine::Vec2 p = tiles_[size_t(i)].centre;
    const int r = f ? int(std::lround((f->origin.y - p.y) / f->pitch)) : -1;
    const int c = f ? int(std::lround((p.x - f->origin.x) / f->pitch)) : -1;
    if (f && r >= 0 && c >= 0 && r < f->rows && c < f->cols && out.tileAt(r, c) < 0)
      out.moveToCell(i, r, c);
    else
      out.place(i, p, boxes_[size_t(i)]);
  }
  return out;
}

void LinkGrid::join(int a, int b, ArcadeGravityDirection gravity) {
  std::vector<int> exploded;
  for (int i : {a, b}) {
    if (i < 0 || !blocks(i)) continue;
    Tile& t = tiles_[size_t(i)];
    // A locked tile spends the join on its lock and stays on the board, without exploding.
    if (t.locked) {
      t.locked = false;
      continue;
    }
    if (t.explosive) exploded.push_back(t.kind);
    take(i);
  }
  // Explosions wait until both tiles are handled, so the first cannot remove its partner before
  // that one's lock or charge is looked at. They take every blocking tile of the kind, locked ones
  // too, and set off no further explosions.
  for (int kind : exploded)
    for (int i = 0; i < tileCount(); ++i)
      if (blocks(i) && tiles_[size_t(i)].kind == kind) take(i);
  fall(gravity);
}

// Packs each column or row against one edge and keeps the order of its tiles. With Down, tiles in
// rows 0 and 2 of a five-row column get first = 5 - 2 = 3 and land in rows 3 and 4.
void LinkGrid::fall(ArcadeGravityDirection gravity) {
  const auto& f = frame();
  if (gravity == ArcadeGravityDirection::None || !f) return;
  const bool vertical = gravity == ArcadeGravityDirection::Up || gravity == ArcadeGravityDirection::Down;
  const bool towardStart = gravity == ArcadeGravityDirection::Up || gravity == ArcadeGravityDirection::Left;
  const int lanes = vertical ? f->cols : f->rows, length = vertical ? f->rows : f->cols;
  std::vector<int> line;
  for (int lane = 0; lane < lanes; ++lane) {
    line.clear();
    for (int k = 0; k < length; ++k)
      if (int i = vertical ? tileAt(k, lane) : tileAt(lane, k); i >= 0) line.push_back(i);
    const int first = towardStart ? 0 : length - int(line.size());
    // Tiles leave their cells first, so that none is placed onto a cell another still holds.
    for (int i : line) take(i);
    for (size_t k = 0; k < line.size(); ++k) {
      const int at = first + int(k);
      vertical ? moveToCell(line[k], at, lane) : moveToCell(line[k], lane, at);
    }
  }
}

}  // namespace PairuGame
