#pragma once
// The board's 2D ray query: the nearest live tile collider met along a half-line, never the
// one that contains the origin. It gives exactly the answers of engine::Physics2D::raycast
// over the board's tiles, only faster: while every tile stands on a cell centre it walks the
// cells of one row or column; while tiles slide between cells it tests only the colliders of
// the lanes the ray can touch, with the very box test of the physics query.
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/box_collider.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace PairuGame {

class PairuItem;

/// A tile met by a ray, with its centre (world units).
struct RayHit {
  PairuItem* tile = nullptr;
  engine::Vec2 centre;
};

/// Where the board's cells lie in the world: the centre of cell (0, 0), the pitch between
/// neighbouring centres (the same along both axes) and the size of the grid.
struct CellFrame {
  engine::Vec2 origin;
  float pitch = 0;
  int rows = 0;
  int cols = 0;
  /// World centre of cell (r, c), row 0 at the top; ring cells (-1, rows, cols) included.
  engine::Vec2 centre(int r, int c) const { return {origin.x + c * pitch, origin.y - r * pitch}; }
};

class RayGrid {
 public:
  /// Reads the tiles' colliders as they stand now. Tiles that are gone, off or without a live
  /// collider are left out. `frame` is the board's cell layout when it is known.
  void rebuild(const std::vector<engine::Ref<PairuItem>>& tiles, const std::optional<CellFrame>& frame);
  /// The nearest tile from `origin` along `direction`, as of the last rebuild.
  std::optional<RayHit> cast(engine::Vec2 origin, engine::Vec2 direction) const;
  /// True while the last rebuild found every tile on its own cell centre.
  bool walksCells() const { return walk_; }

  /// Lets the two checks below answer (the board allows it when the searches' runs cannot
  /// leave the grid and its ring, that is when its bounds lie on the grid).
  void allowPruning(bool allow) { prune_ = allow && walk_; }
  /// False only when no path of at most three segments through free cells of the grid and
  /// its ring joins the two tiles' cells; the searches then need not look. A cheap scan of
  /// the rows and columns between them, exact whenever it says no.
  bool couldJoin(const PairuItem& a, const PairuItem& b) const;
  /// As couldJoin, for the paths whose first segment leaves `a` in direction `d`.
  bool couldJoinToward(const PairuItem& a, const PairuItem& b, engine::Vec2 d) const;
  /// False only when no tile of `a`'s kind can be joined to it (as couldJoin, for every one).
  bool couldHavePartner(const PairuItem& a) const;

 private:
  struct Entry {
    PairuItem* tile;
    const engine::BoxCollider2D* collider;
    engine::Rect box;
    engine::Vec2 centre;
  };
  bool classify(const CellFrame& frame);
  void bucket(const CellFrame& frame);
  std::optional<RayHit> walk(engine::Vec2 origin, engine::Vec2 dir, long lane) const;
  std::vector<int> all() const;
  std::optional<RayHit> scan(engine::Vec2 origin, engine::Vec2 dir) const;
  std::optional<RayHit> nearestOf(engine::Vec2 origin, engine::Vec2 dir,
                                  const std::vector<int>& candidates) const;
  static bool before(const Entry& a, float ta, const Entry& b, float tb);

  std::vector<Entry> entries_;
  std::optional<CellFrame> frame_;
  bool walk_ = false;
  std::vector<int> cells_;  ///< rows * cols entry indices (-1 for a free cell), while walking
  bool prune_ = false;
  std::vector<std::pair<int, int>> entryCells_;  ///< each entry's cell (row, column)
  std::unordered_map<const PairuItem*, int> entryOf_;
  std::unordered_map<int, std::vector<int>> kindEntries_;
  /// Occupied cells before each position of a row (cols + 3 slots over columns -1 .. cols)
  /// and of a column (rows + 3 slots over rows -1 .. rows).
  std::vector<int> rowCount_, colCount_;
  void buildCounts();
  bool rowFree(int r, int c1, int c2) const;
  bool colFree(int c, int r1, int r2) const;
  bool joinCells(std::pair<int, int> a, std::pair<int, int> b) const;
  /// Paths from a to b whose first segment runs along a's row toward `side` (+1 right, -1
  /// left) when `alongRow`, else along its column (+1 down, -1 up).
  bool joinCellsFirst(std::pair<int, int> a, std::pair<int, int> b, bool alongRow, int side) const;
  /// The entry met first from each cell of a lane (the ring's included), one table per
  /// direction: right and left along rows, up and down along columns; -1 for none.
  std::vector<int> nextRight_, nextLeft_, nextUp_, nextDown_;
  void buildNextTables();
  std::optional<RayHit> lookUp(long row, long col, engine::Vec2 dir) const;
  std::vector<std::vector<int>> rowLanes_, colLanes_;  ///< entries by nearest row and column
  float reach_ = 0.5f;
  float inversePitch_ = 0;  ///< the largest half extent of a collider, in pitches
};

}  // namespace PairuGame
