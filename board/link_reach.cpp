#include "board/link_reach.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/link_search.h"
#include "board/search_code.h"

namespace PairuGame {

namespace {

uint64_t laneMask(int bits) { return bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1; }

}  // namespace

PAIRU_SEARCH_CODE bool LinkReach::applies(const LinkGrid& grid) {
  const auto& f = grid.frame();
  return f && grid.rays().walksCells() && grid.boundsInside() && f->rows <= kMaxLanes && f->cols <= kMaxLanes;
}

PAIRU_SEARCH_CODE bool LinkReach::exact(const LinkGrid& grid) {
  // A run from one end of a lane to the ring beyond the other counts as many cells as the
  // lane is long; up to the run limit nothing is cut short.
  const auto& f = grid.frame();
  return applies(grid) && grid.boundsOnCorners() && f->rows <= kMaxRun && f->cols <= kMaxRun;
}

PAIRU_SEARCH_CODE LinkReach::LinkReach(const LinkGrid& grid) : grid_(grid) {
  const CellFrame& f = *grid.frame();
  h_ = f.rows + 2;
  w_ = f.cols + 2;
  rowLane_ = laneMask(w_);
  colLane_ = laneMask(h_);
}

PAIRU_SEARCH_CODE uint64_t LinkReach::openRow(int y) const {
  // The ring's rows are free from end to end.
  return y == 0 || y == h_ - 1 ? rowLane_ : rowLane_ & ~grid_.rays().rowBits(y - 1);
}

PAIRU_SEARCH_CODE uint64_t LinkReach::openCol(int x) const {
  return x == 0 || x == w_ - 1 ? colLane_ : colLane_ & ~grid_.rays().colBits(x - 1);
}

void LinkReach::Lines::add(bool alongRow, int lane, uint64_t bits) {
  uint64_t& used = alongRow ? rows : cols;
  uint64_t& word = (alongRow ? row : col)[lane];
  const uint64_t flag = uint64_t(1) << lane;
  if (!(used & flag)) {
    used |= flag;
    word = 0;
  }
  word |= bits;
}

PAIRU_SEARCH_CODE void LinkReach::spreadOneWay(uint64_t seeds, uint64_t open, bool up, uint64_t& cells,
                                               uint64_t& stops) {
  uint64_t reach;
  if (up) {
    // Adding the free cells just past the seeds to the free mask carries through each run of
    // free cells from its first seed to one past its end.
    const uint64_t next = seeds << 1;
    reach = ((open + (next & open)) ^ open) | next;
  } else {
    // An occluded fill that doubles its reach at each step.
    const uint64_t next = seeds >> 1;
    uint64_t g = next & open, p = open;
    for (int s = 1; s < 64; s *= 2) {
      g |= p & (g >> s);
      p &= p >> s;
    }
    reach = g | (g >> 1) | next;
  }
  cells = reach & open;
  stops = reach & ~open;
}

PAIRU_SEARCH_CODE void LinkReach::spread(uint64_t seeds, uint64_t open, uint64_t& cells, uint64_t& stops) {
  uint64_t upCells, upStops;
  spreadOneWay(seeds, open, true, upCells, upStops);
  spreadOneWay(seeds, open, false, cells, stops);
  cells |= upCells;
  stops |= upStops;
}

template <class Wanted>
auto LinkReach::tilesWanted(Wanted&& wanted) const {
  // Stops past the ring (bits beyond the lane) are not cells.
  return [this, wanted = std::forward<Wanted>(wanted)](bool alongRow, int lane, uint64_t stops) {
    for (; stops; stops &= stops - 1) {
      const int at = __builtin_ctzll(stops) - 1;
      if (at < 0 || at >= (alongRow ? w_ : h_) - 2) continue;
      const int tile = alongRow ? grid_.tileAt(lane - 1, at) : grid_.tileAt(at, lane - 1);
      if (tile >= 0 && wanted(tile)) return true;
    }
    return false;
  };
}

template <class Meets>
bool LinkReach::search(int r, int c, int segments, bool keepReach, Meets&& meets) {
  reached_.rows = reached_.cols = 0;
  firstRuns_.kept = false;  // crossesFirstRun reads what this search keeps
  Lines sets[2];
  Lines* seeds = &sets[0];
  Lines* next = &sets[1];
  seeds->add(true, r + 1, uint64_t(1) << (c + 1));
  seeds->add(false, c + 1, uint64_t(1) << (r + 1));
  bool met = false;
  for (int level = 1; level <= segments; ++level) {
    // Kept, every level is spread whole, the last one too.
    const bool last = level == segments && !keepReach;
    next->rows = next->cols = 0;
    // Spreads every seeded lane of one kind (rows or columns); true when the search is over.
    auto spreadLanes = [&](bool alongRow) {
      for (uint64_t lanes = alongRow ? seeds->rows : seeds->cols; lanes; lanes &= lanes - 1) {
        const int lane = __builtin_ctzll(lanes);
        uint64_t cells, stops;
        spread((alongRow ? seeds->row : seeds->col)[lane], alongRow ? openRow(lane) : openCol(lane), cells,
               stops);
        if (!met && meets(alongRow, lane, stops)) {
          met = true;
          if (!keepReach) return true;
        }
        if (last || !cells) continue;
        // A cell reached along a row seeds the next segment along its column, and the other
        // way round.
        if (keepReach) reached_.add(alongRow, lane, cells);
        for (uint64_t b = cells; b; b &= b - 1) next->add(!alongRow, __builtin_ctzll(b), uint64_t(1) << lane);
      }
      return false;
    };
    if (spreadLanes(true) || spreadLanes(false)) return true;
    if (!next->rows && !next->cols) return met;
    if (keepReach) {
      // Cells reached along columns are reached along rows too, and the other way round.
      for (uint64_t lanes = next->rows; lanes; lanes &= lanes - 1)
        reached_.add(true, __builtin_ctzll(lanes), next->row[__builtin_ctzll(lanes)]);
      for (uint64_t lanes = next->cols; lanes; lanes &= lanes - 1)
        reached_.add(false, __builtin_ctzll(lanes), next->col[__builtin_ctzll(lanes)]);
    }
    std::swap(seeds, next);
  }
  return met;
}

bool LinkReach::meetsKind(int from, int segments) {
  from_ = from;
  auto cell = grid_.rays().cellOf(from);
  if (!cell) return true;  // not on a cell: nothing can be ruled out
  const int kind = grid_.tile(from).kind;
  return search(cell->first, cell->second, segments, false,
                tilesWanted([&](int tile) { return tile != from && grid_.tile(tile).kind == kind; }));
}

bool LinkReach::meetsCells(int from, int segments, const uint64_t* rows, const uint64_t* cols,
                           std::span<const std::pair<int, int>> cells) {
  from_ = from;
  auto cell = grid_.rays().cellOf(from);
  if (!cell) return true;
  const int selfRow = cell->first + 1, selfCol = cell->second + 1;
  auto meets = [&](bool alongRow, int lane, uint64_t stops) {
    uint64_t wanted = (alongRow ? rows : cols)[lane];
    if (lane == (alongRow ? selfRow : selfCol)) wanted &= ~(uint64_t(1) << (alongRow ? selfCol : selfRow));
    return (stops & wanted) != 0;
  };
  if (segments <= 1) return search(cell->first, cell->second, segments, false, meets);
  // Every level but the last spread and kept; a path of one segment more is a run from one
  // of the cells crossing a cell kept (as in meetsTile).
  if (search(cell->first, cell->second, segments - 1, true, meets)) return true;
  for (const auto& [r, c] : cells)
    if (!(r == cell->first && c == cell->second) && runCrossesKept(r, c)) return true;
  return false;
}

bool LinkReach::runCrossesKept(int r, int c) const {
  for (const bool alongRow : {true, false}) {
    const int lane = alongRow ? r + 1 : c + 1;
    if (!(((alongRow ? reached_.rows : reached_.cols) >> lane) & 1)) continue;
    uint64_t run, stops;
    spread(uint64_t(1) << (alongRow ? c + 1 : r + 1), alongRow ? openRow(lane) : openCol(lane), run, stops);
    if (run & (alongRow ? reached_.row : reached_.col)[lane]) return true;
  }
  return false;
}

PAIRU_SEARCH_CODE bool LinkReach::meetsTile(int from, int to, int segments) {
  from_ = from;
  firstRuns_.kept = false;
  auto cell = grid_.rays().cellOf(from);
  if (!cell) return true;
  auto toCell = grid_.rays().cellOf(to);
  if (segments == 3 && toCell) {
    // A path of three segments is a first run from `to` that crosses a cell two segments
    // reach from `from` (or meets `from` at once).
    reached_.rows = reached_.cols = 0;
    FirstRuns& f = firstRuns_;
    f = {.kept = true, .row = cell->first + 1, .col = cell->second + 1};
    uint64_t stops;
    spread(uint64_t(1) << f.col, openRow(f.row), f.alongRow, stops);
    spread(uint64_t(1) << f.row, openCol(f.col), f.alongCol, stops);
    for (engine::Vec2 d : {engine::Vec2{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
      if (crossesFirstRun(toCell->first, toCell->second, d)) return true;
    return false;
  }
  auto wanted = tilesWanted([&](int tile) { return tile == to; });
  // One segment keeps nothing for the first runs; a tile off the cells is never met.
  if (segments <= 1 || !toCell) return search(cell->first, cell->second, segments, false, wanted);
  // Every level but the last is spread and kept, even once `to` is met: the first runs from
  // `to` are judged against all of it. A path of one segment more is one of those runs
  // crossing a cell kept, so the widest level need not be spread.
  return search(cell->first, cell->second, segments - 1, true, wanted) ||
         runCrossesKept(toCell->first, toCell->second);
}

PAIRU_SEARCH_CODE uint64_t LinkReach::reachedInTwo(bool alongRow, int lane) const {
  const FirstRuns& f = firstRuns_;
  // In the lanes' own terms: the first run along this lane's way, the one across it, and
  // where on this lane the cell of the first runs lies.
  const int own = alongRow ? f.row : f.col, at = alongRow ? f.col : f.row;
  const uint64_t along = alongRow ? f.alongRow : f.alongCol, across = alongRow ? f.alongCol : f.alongRow;
  uint64_t cells = lane == own ? along : 0;
  // The run across crosses this lane at `at`: from there a second segment runs along it.
  if ((across >> lane) & 1) {
    uint64_t run, stops;
    spread(uint64_t(1) << at, alongRow ? openRow(lane) : openCol(lane), run, stops);
    cells |= uint64_t(1) << at | run;
  }
  // From each cell of the first run along its own lane, a second segment across reaches
  // this lane where everything between is free.
  if (lane != own) {
    const int lo = std::min(lane, own), hi = std::max(lane, own);
    const uint64_t between = (laneMask(hi + 1) & ~laneMask(lo)) & ~(uint64_t(1) << own);
    for (uint64_t b = along; b; b &= b - 1) {
      const int x = __builtin_ctzll(b);
      if (((alongRow ? openCol(x) : openRow(x)) & between) == between) cells |= uint64_t(1) << x;
    }
  }
  return cells;
}

PAIRU_SEARCH_CODE bool LinkReach::crossesFirstRun(int r, int c, engine::Vec2 d) const {
  const bool alongRow = d.y == 0;
  // Rows count downward, so "up" is toward lower row bits; columns grow to the right.
  const bool up = alongRow ? d.x > 0 : d.y < 0;
  const int lane = alongRow ? r + 1 : c + 1, at = alongRow ? c + 1 : r + 1;
  uint64_t cells, stops;
  spreadOneWay(uint64_t(1) << at, alongRow ? openRow(lane) : openCol(lane), up, cells, stops);
  const uint64_t kept = firstRuns_.kept ? reachedInTwo(alongRow, lane)
                        : ((alongRow ? reached_.rows : reached_.cols) >> lane) & 1
                            ? (alongRow ? reached_.row[lane] : reached_.col[lane])
                            : 0;
  if (cells & kept) return true;
  if (!stops) return false;
  const int stop = __builtin_ctzll(stops) - 1;  // one lane, one way: one stop at most
  const int tile = alongRow ? grid_.tileAt(r, stop) : grid_.tileAt(stop, c);
  return tile >= 0 && tile == from_;
}

}  // namespace PairuGame
