#pragma once
// The autoplay bot's picture of the board: its tiles, settled on their cells, and which pairs
// a link can join, as the game's own link search answers. Every search the bot makes goes
// through here. Tiles are numbered as the board numbers them (their place among the tiles it
// made), so a tile of the model is a tile of the board.
#include <cstdint>
#include <vector>

#include "board/level_template.h"
#include "board/link_grid.h"
#include "board/link_search.h"

namespace PairuGame {

class HandleGameplay;

class BotModel {
 public:
  struct Join {
    int a = -1, b = -1;  ///< the tile tapped first and the one tapped second
  };

  BotModel(LinkGrid grid, ArcadeGravityDirection gravity) : grid_(std::move(grid)), gravity_(gravity) {}
  /// The tiles still on `board`, as they will stand once nothing slides, and its gravity.
  static BotModel fromBoard(HandleGameplay& board);
  /// Rows of kinds (-1: a free cell), the tiles numbered in cell order (test fixtures).
  static BotModel fromKinds(const std::vector<std::vector<int>>& kinds,
                            ArcadeGravityDirection gravity = ArcadeGravityDirection::None);

  /// Tiles are numbered 0 .. slots() - 1, those cleared included.
  int slots() const { return grid_.tileCount(); }
  bool onBoard(int tile) const { return grid_.blocks(tile); }
  /// The tile's kind, -1 once it is off the board.
  int kind(int tile) const { return onBoard(tile) ? grid_.tile(tile).kind : -1; }
  bool locked(int tile) const { return grid_.tile(tile).locked; }
  /// Changes the tile's marks (test fixtures).
  void mark(int tile, bool locked, bool explosive) {
    grid_.setKind(tile, grid_.tile(tile).kind, locked, explosive);
  }
  int tileCount() const;
  bool empty() const { return grid_.empty(); }
  /// Whether the remaining tiles fall after a join (then a join can also close paths).
  bool falls() const { return gravity_ != ArcadeGravityDirection::None; }

  /// Whether a tap on `b` with `a` selected joins them.
  bool joinable(int a, int b) const;
  /// Every pair that can be joined now, in the order of their first tile.
  std::vector<Join> joins() const;
  /// How many tiles can be joined with another of their kind, counting no further than `most`.
  int tilesWithPartner(int most) const;
  /// Whether a kind with `unlocked` and `locked` tiles on the board can still be cleared: each
  /// join keeps the unlocked count's parity, and a lock opens only against a partner.
  static bool clearable(int unlocked, int locked) {
    return unlocked % 2 == 0 && !(unlocked == 0 && locked == 1);
  }
  /// Whether joining `a` with `b` leaves their kind clearable: a kind whose tiles can all go
  /// stays so (an even number of unlocked tiles, and not one lone locked tile).
  bool keepsKindClearable(int a, int b) const;
  /// Joins two tiles as the game does (a lock opens, an explosive tile takes its kind, the
  /// rest falls with gravity).
  void join(int a, int b) { grid_.join(a, b, gravity_); }

  /// A fingerprint of what lies on each cell, for telling boards apart.
  uint64_t hash() const;
  /// The same kinds and marks on the same cells.
  bool operator==(const BotModel& other) const;

 private:
  LinkGrid grid_;
  ArcadeGravityDirection gravity_;
  mutable LinkScratch scratch_;
};

}  // namespace PairuGame
