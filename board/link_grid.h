#pragma once
// A plain model of a board: the kind on each cell, with the ring of free cells around it,
// and a breadth-first search that answers only "can these two cells be linked by at most
// three straight segments through free cells". It knows nothing of rays or the scene, which
// makes it the yardstick the tiles' own search is measured against, and cheap enough for the
// autoplay bot to look one move ahead.
#include <optional>
#include <vector>

#include "board/level_template.h"

namespace PairuGame {

class HandleGameplay;

class LinkGrid {
 public:
  struct Cell {
    int kind = -1;  ///< -1: free
    bool locked = false;
    bool explosive = false;
  };

  LinkGrid(int rows, int cols);
  /// The tiles still on `board`, each on the cell nearest its centre.
  static LinkGrid fromBoard(HandleGameplay& board);

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  const Cell& at(int r, int c) const { return cells_[index(r, c)]; }
  void set(int r, int c, Cell cell) { cells_[index(r, c)] = cell; }
  bool empty() const;

  /// Whether (r1, c1) and (r2, c2), two tiles of one kind, can be linked.
  bool joinable(int r1, int c1, int r2, int c2) const;
  /// Whether the tile on (r, c) can be linked with another tile of its kind.
  bool hasPartner(int r, int c) const;
  /// Whether any pair on the board can be linked.
  bool anyJoinable() const { return tilesWithPartner(1) > 0; }
  /// How many tiles can be linked with another of their kind, counting no further than `most`.
  int tilesWithPartner(int most) const;

  /// Joins two tiles as the game does: a locked tile only opens; clearing an explosive tile
  /// clears its whole kind; then the remaining tiles fall toward `gravity`.
  void join(int r1, int c1, int r2, int c2, ArcadeGravityDirection gravity);
  /// Every remaining tile slides as far as it can toward `gravity`, keeping its order.
  void fall(ArcadeGravityDirection gravity);

 private:
  size_t index(int r, int c) const { return size_t(r + 1) * size_t(cols_ + 2) + size_t(c + 1); }
  /// The cell of kind `kind` (other than the source) the search from `source` meets first.
  bool search(size_t source, int kind, std::optional<size_t> target) const;

  int rows_, cols_;
  std::vector<Cell> cells_;  ///< (rows + 2) x (cols + 2), the ring included
  mutable std::vector<signed char> seen_;
  mutable std::vector<size_t> frontier_, next_;
};

}  // namespace PairuGame
