#include "board/link_grid.h"

#include <algorithm>

#include "board/handle_gameplay.h"
#include "board/pairu_item.h"

namespace PairuGame {

LinkGrid::LinkGrid(int rows, int cols)
    : rows_(std::max(0, rows)), cols_(std::max(0, cols)), cells_(size_t(rows_ + 2) * size_t(cols_ + 2)) {}

LinkGrid LinkGrid::fromBoard(HandleGameplay& board) {
  LinkGrid grid(board.gridRows(), board.gridColumns());
  for (auto& ref : board.pairuItems) {
    PairuItem* tile = ref.get();
    if (!tile || !tile->enabled()) continue;
    auto [r, c] = board.cellOf(tile->centre());
    if (r < 0 || r >= grid.rows_ || c < 0 || c >= grid.cols_) continue;
    grid.set(r, c, {tile->ID, tile->isLocked(), tile->isExplosive()});
  }
  return grid;
}

bool LinkGrid::empty() const {
  return std::none_of(cells_.begin(), cells_.end(), [](const Cell& c) { return c.kind >= 0; });
}

bool LinkGrid::search(size_t source, int kind, std::optional<size_t> target) const {
  const long width = cols_ + 2;
  const long size = long(cells_.size());
  const long steps[4] = {1, -1, width, -width};
  seen_.assign(cells_.size(), 0);
  frontier_.assign(1, source);
  seen_[source] = 1;
  for (int segment = 1; segment <= 3; ++segment) {
    next_.clear();
    for (size_t from : frontier_)
      for (long step : steps) {
        long v = long(from);
        while (true) {
          const long col = v % width;
          v += step;
          // The walk ends at the ring's outer edge: nothing beyond the ring is used.
          if (v < 0 || v >= size || (step == 1 && col == width - 1) || (step == -1 && col == 0)) break;
          const Cell& cell = cells_[size_t(v)];
          if (cell.kind >= 0) {
            if (size_t(v) != source && cell.kind == kind && (!target || *target == size_t(v))) return true;
            break;
          }
          if (!seen_[size_t(v)]) {
            seen_[size_t(v)] = 1;
            next_.push_back(size_t(v));
          }
        }
      }
    frontier_.swap(next_);
  }
  return false;
}

bool LinkGrid::joinable(int r1, int c1, int r2, int c2) const {
  const Cell& a = at(r1, c1);
  if (a.kind < 0 || at(r2, c2).kind != a.kind || (r1 == r2 && c1 == c2)) return false;
  return search(index(r1, c1), a.kind, index(r2, c2));
}

bool LinkGrid::hasPartner(int r, int c) const {
  const Cell& a = at(r, c);
  return a.kind >= 0 && search(index(r, c), a.kind, std::nullopt);
}

int LinkGrid::tilesWithPartner(int most) const {
  int n = 0;
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c)
      if (hasPartner(r, c) && ++n >= most) return n;
  return n;
}

void LinkGrid::join(int r1, int c1, int r2, int c2, ArcadeGravityDirection gravity) {
  std::vector<int> exploded;
  for (auto [r, c] : {std::pair{r1, c1}, std::pair{r2, c2}}) {
    Cell& cell = cells_[index(r, c)];
    if (cell.locked) {
      cell.locked = false;
      continue;
    }
    if (cell.explosive) exploded.push_back(cell.kind);
    cell = {};
  }
  for (int kind : exploded)
    for (Cell& cell : cells_)
      if (cell.kind == kind) cell = {};
  fall(gravity);
}

void LinkGrid::fall(ArcadeGravityDirection gravity) {
  if (gravity == ArcadeGravityDirection::None) return;
  const bool vertical = gravity == ArcadeGravityDirection::Up || gravity == ArcadeGravityDirection::Down;
  const bool towardStart = gravity == ArcadeGravityDirection::Up || gravity == ArcadeGravityDirection::Left;
  const int lanes = vertical ? cols_ : rows_, length = vertical ? rows_ : cols_;
  std::vector<Cell> line;
  for (int lane = 0; lane < lanes; ++lane) {
    line.clear();
    for (int k = 0; k < length; ++k) {
      Cell& cell = vertical ? cells_[index(k, lane)] : cells_[index(lane, k)];
      if (cell.kind >= 0) line.push_back(cell);
      cell = {};
    }
    const int first = towardStart ? 0 : length - int(line.size());
    for (size_t k = 0; k < line.size(); ++k) {
      const int at = first + int(k);
      (vertical ? cells_[index(at, lane)] : cells_[index(lane, at)]) = line[k];
    }
  }
}

}  // namespace PairuGame
