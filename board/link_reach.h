#pragma once
// Quick answers about links, for a board whose tiles all stand on their cells: a
// breadth-first search over bit rows (one 64-bit word per row and per column of the grid
// with its ring) of the cells that paths of a few straight segments through free cells reach
// from a cell, and of the tiles they meet. It sees every path the link search can take on
// such a board, and more when the search's runs are cut short (by bounds inside the grid or
// the run limit), so its "no" is always final; its "yes" is final where exact() says so.
#include <cstdint>
#include <span>
#include <utility>

#include "board/link_grid.h"
#include "platform/math.h"

namespace PairuGame {

class LinkReach {
 public:
  /// Grids up to this many rows and columns fit a word per lane, the ring included.
  static constexpr int kMaxLanes = 62;

  /// Whether the answers hold on `grid`: every tile on its cell, the bounds within the grid,
  /// and at most kMaxLanes rows and columns.
  static bool applies(const LinkGrid& grid);
  /// Whether a "yes" is final too: runs end on the ring and never reach the run limit.
  static bool exact(const LinkGrid& grid);

  /// Answers about `grid` (which applies()), reading its cells as it goes.
  explicit LinkReach(const LinkGrid& grid);

  /// Whether a path of at most `segments` segments joins tile `from` to another tile of its kind.
  bool meetsKind(int from, int segments);
  /// Whether a path of at most `segments` segments joins tile `from` to a tile on one of
  /// `cells`, given also as bits over the lanes, as the search's own: cell (r, c) is bit c + 1
  /// of `rows[r + 1]` and bit r + 1 of `cols[c + 1]` (the grid's rows and columns and the ring's
  /// two of each). Only cells with tiles on them count, and never the cell of `from` itself.
  bool meetsCells(int from, int segments, const uint64_t* rows, const uint64_t* cols,
                  std::span<const std::pair<int, int>> cells);
  /// Whether a path of at most `segments` segments joins tile `from` to tile `to`. Afterwards
  /// crossesFirstRun tells in which first directions from `to` such a path can start. For
  /// three segments nothing is spread beyond the first runs from `from`: the cells two
  /// segments reach are found lane by lane, where a first run from `to` asks for them.
  bool meetsTile(int from, int to, int segments);
  /// After meetsTile: whether a path from the tile on cell (r, c) whose first segment runs in
  /// `direction` can reach the tile searched from (its run crosses a cell the search reached
  /// with one segment fewer, or meets that tile at once).
  bool crossesFirstRun(int r, int c, engine::Vec2 direction) const;

 private:
  /// Bit sets over the lanes: bit c + 1 of row r + 1 is cell (r, c), bit r + 1 of column
  /// c + 1 the same cell; `rows` and `cols` tell which lanes hold anything (the others may
  /// hold leftovers and are cleared when first written).
  struct Lines {
    uint64_t row[kMaxLanes + 2];
    uint64_t col[kMaxLanes + 2];
    uint64_t rows = 0, cols = 0;
    void add(bool alongRow, int lane, uint64_t bits);
  };
  uint64_t openRow(int y) const;
  uint64_t openCol(int x) const;
  /// Runs from every seed along a lane both ways: free cells into `cells`, the blocked cell
  /// each run stops at into `stops`.
  static void spread(uint64_t seeds, uint64_t open, uint64_t& cells, uint64_t& stops);
  /// One way only: toward higher bits when `up`.
  static void spreadOneWay(uint64_t seeds, uint64_t open, bool up, uint64_t& cells, uint64_t& stops);
  /// Spreads from cell (r, c): whether a tile wanted is met, which `meets(alongRow, lane,
  /// stops)` tells from the blocked cells a lane's runs stop at. With `keepReach` every level
  /// is spread and the free cells it reaches are kept in `reached_`; else the spread ends at
  /// the first tile wanted.
  template <class Meets>
  bool search(int r, int c, int segments, bool keepReach, Meets&& meets);
  /// The free cells of lane `lane` (a row's when `alongRow`) reached from the cell of
  /// `firstRuns_` with one segment or two.
  uint64_t reachedInTwo(bool alongRow, int lane) const;
  /// After a kept search: whether a run from cell (r, c), along its row or its column either
  /// way, crosses a cell kept in `reached_` (a path of one segment more ends there).
  bool runCrossesKept(int r, int c) const;
  /// `meets` for search() from a test of each tile met.
  template <class Wanted>
  auto tilesWanted(Wanted&& wanted) const;

  const LinkGrid& grid_;
  int h_ = 0, w_ = 0;  ///< lanes with the ring
  uint64_t rowLane_ = 0, colLane_ = 0;
  Lines reached_;  ///< after a kept search: free cells reached with one segment fewer
  /// After meetsTile of three segments instead: the first runs from the cell searched from
  /// (its lanes), along its row and along its column.
  struct FirstRuns {
    bool kept = false;
    int row = 0, col = 0;
    uint64_t alongRow = 0, alongCol = 0;
  } firstRuns_;
  int from_ = -1;  ///< the tile the last search spread from
};

}  // namespace PairuGame
