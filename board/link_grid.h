#pragma once
// The board as the link search sees it, as a plain value: where the cells lie, the outermost
// lines a run that meets nothing stops at and the pitch it counts in, each tile's kind and
// marks, and where each tile blocks links (a RayGrid). The board keeps one up to date in
// place as tiles are dealt, cleared, reshuffled and slide; the bot copies it to look a move
// ahead; tests build one from rows of kinds, without a scene. Tiles are numbered: on the
// board, by their place among the tiles it made.
#include <optional>
#include <vector>

#include "board/level_template.h"
#include "board/ray_grid.h"

namespace PairuGame {

class LinkGrid {
 public:
  struct Tile {
    int kind = -1;  ///< the picture's ID; -1 for a tile never dealt
    bool locked = false;
    bool explosive = false;
    engine::Vec2 centre;  ///< world units, where the tile stands (also once it blocks nothing)
  };

  /// Holds `tiles` tiles, none of them blocking yet, on cells laid out as `frame`.
  void reset(const std::optional<CellFrame>& frame, int tiles);
  /// The centres of the first and last cell that bound a free run, and the run's pitch.
  void setReach(engine::Vec2 minPoint, engine::Vec2 maxPoint, float step);
  engine::Vec2 minPoint() const { return minPoint_; }
  engine::Vec2 maxPoint() const { return maxPoint_; }
  float step() const { return step_; }
  /// The bounds lie within the grid, so no run leaves the grid and its ring.
  bool boundsInside() const { return boundsInside_; }
  /// The bounds are the grid's corner cells and runs count in its pitch: every run that
  /// meets nothing ends on the ring.
  bool boundsOnCorners() const { return boundsOnCorners_; }

  int tileCount() const { return int(tiles_.size()); }
  const Tile& tile(int i) const { return tiles_[size_t(i)]; }
  void setKind(int i, int kind, bool locked, bool explosive);
  /// Tile `i` stands at `centre` and blocks links with its collider box `box`.
  void place(int i, engine::Vec2 centre, const engine::Rect& box);
  /// Tile `i` stands at `centre` and blocks nothing.
  void standAside(int i, engine::Vec2 centre);
  /// Tile `i` blocks nothing any more (cleared, or taken off).
  void take(int i) { rays_.take(i); }
  bool blocks(int i) const { return rays_.holds(i); }
  /// The nearest blocking tile from `origin` along `direction` (the 2D ray query).
  std::optional<RayHit> cast(engine::Vec2 origin, engine::Vec2 direction) const {
    return rays_.cast(origin, direction);
  }
  const RayGrid& rays() const { return rays_; }
  const std::optional<CellFrame>& frame() const { return rays_.frame(); }
  /// The tile blocking cell (r, c) from its centre, -1 for none.
  int tileAt(int r, int c) const { return rays_.at(r, c); }
  bool empty() const;

  /// Rows of kinds (-1: a free cell): cell (r, c) centred at (c, -r), pitch 1, bounds on the
  /// corner cells, boxes 0.9 of a cell; the tiles numbered in cell order.
  static LinkGrid fromKinds(const std::vector<std::vector<int>>& kinds);
  /// This board with every blocking tile moved onto its nearest cell and the bounds on the
  /// grid's corners: the board as it will stand once nothing slides.
  LinkGrid settled() const;
  /// Joins two tiles as the game does: a locked tile only opens; clearing an explosive tile
  /// clears its whole kind; then the remaining tiles fall toward `gravity`.
  void join(int a, int b, ArcadeGravityDirection gravity);
  /// Every tile on a cell slides as far as it can toward `gravity`, keeping its order.
  void fall(ArcadeGravityDirection gravity);

 private:
  void moveToCell(int i, int r, int c);

  std::vector<Tile> tiles_;
  std::vector<engine::Rect> boxes_;  ///< each tile's collider box when it last blocked
  RayGrid rays_;
  engine::Vec2 minPoint_, maxPoint_;
  float step_ = 0;
  bool boundsInside_ = false, boundsOnCorners_ = false;
};

}  // namespace PairuGame
