#pragma once
// The board's 2D ray query: the nearest tile collider met along a half-line, never the one
// that contains the origin. It gives exactly the answers of engine::Physics2D::raycast over
// the tiles it holds, only faster, and it is kept up to date in place: a tile that stands on
// its cell centre is held in that cell and in the bit rows of its row and column, so a ray
// along a row or column finds the next one with a bit scan; a tile between cells (gravity
// slides it) is held aside and its box is tested on its own. Tiles are numbered by the caller.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace PairuGame {

/// A tile met by a ray: its number and its centre (world units).
struct RayHit {
  int tile = -1;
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
  /// Holds no tile; room for tiles 0 .. tiles - 1. `frame` is the cell layout when it is known.
  void reset(const std::optional<CellFrame>& frame, int tiles);
  /// Tile `tile` blocks rays with its collider box `box`, its centre at `centre` (world
  /// units); a tile held already is moved.
  void put(int tile, engine::Vec2 centre, const engine::Rect& box);
  /// Tile `tile` no longer blocks anything.
  void take(int tile);
  bool holds(int tile) const {
    return tile >= 0 && size_t(tile) < tiles_.size() && tiles_[size_t(tile)].held;
  }

  /// The nearest tile from `origin` along `direction`.
  std::optional<RayHit> cast(engine::Vec2 origin, engine::Vec2 direction) const;
  /// Whether cast(origin, direction) could meet tile `tile` at all. False only where that is
  /// plain without casting: the tile stands on a cell of a lane the ray does not walk.
  bool mayMeet(engine::Vec2 origin, engine::Vec2 direction, int tile) const;

  const std::optional<CellFrame>& frame() const { return frame_; }
  /// True while every tile held stands on its own cell centre.
  bool walksCells() const { return frame_ && aside_.empty(); }
  /// The tile standing on cell (r, c), -1 for none (a tile between cells stands on none).
  int at(int r, int c) const {
    if (!frame_ || r < 0 || c < 0 || r >= frame_->rows || c >= frame_->cols) return -1;
    return cells_[size_t(r) * size_t(frame_->cols) + size_t(c)];
  }
  /// The cell tile `tile` stands on, when it stands on one.
  std::optional<std::pair<int, int>> cellOf(int tile) const {
    if (!holds(tile) || tiles_[size_t(tile)].cell < 0) return std::nullopt;
    const int cell = tiles_[size_t(tile)].cell;
    return std::pair{cell / frame_->cols, cell % frame_->cols};
  }
  /// Bits c + 1 of word 0 are the occupied cells of row r; only for grids of at most 62
  /// columns (the ring's two included, 64), where each row is one word.
  uint64_t rowBits(int r) const { return rowBits_[size_t(r) * size_t(rowWords_)]; }
  /// Bits r + 1 of word 0 are the occupied cells of column c (at most 62 rows).
  uint64_t colBits(int c) const { return colBits_[size_t(c) * size_t(colWords_)]; }

 private:
  struct Held {
    bool held = false;
    engine::Vec2 centre;
    engine::Rect box;
    int cell = -1;   ///< index into cells_ when on a cell centre
    int aside = -1;  ///< index into aside_ otherwise
  };
  struct Nearest {
    int tile = -1;
    float t = 0;
    void offer(int candidate, float distance);
  };
  std::optional<int> cellFor(const engine::Rect& box) const;
  /// Where `origin` lies in pitches from cell (0, 0): across the lanes of rows (`row`) or of
  /// columns, and along them. cast() and mayMeet() judge lanes by the same numbers.
  std::pair<float, float> acrossAndAlong(engine::Vec2 origin, bool row) const {
    const float fc = (origin.x - frame_->origin.x) * inversePitch_,
                fr = (frame_->origin.y - origin.y) * inversePitch_;
    return row ? std::pair{fr, fc} : std::pair{fc, fr};
  }
  void setBit(int r, int c, bool on);
  /// The first occupied cell of a lane at or past `from` toward `step`; -1 for none.
  int nextInLane(bool row, int lane, int from, int step) const;
  /// cast() for the rays that do not start on a cell centre of a grid whose tiles all stand on
  /// cells: the lanes the origin lies on or between are walked box by box. `dir` is a unit.
  [[gnu::noinline]] std::optional<RayHit> castAcross(engine::Vec2 origin, engine::Vec2 dir) const;
  void walkLane(engine::Vec2 origin, engine::Vec2 dir, bool row, int lane, float along, Nearest& best) const;
  void testAside(engine::Vec2 origin, engine::Vec2 dir, Nearest& best) const;

  std::optional<CellFrame> frame_;
  float inversePitch_ = 0;
  std::vector<Held> tiles_;
  std::vector<int> cells_;  ///< rows * cols: the tile on each cell centre, -1 for none
  std::vector<int> aside_;  ///< tiles between cells (or all of them while there is no frame)
  int rowWords_ = 0, colWords_ = 0;
  std::vector<uint64_t> rowBits_, colBits_;  ///< occupied cells, bit k + 1 for cell k of a lane
};

}  // namespace PairuGame
