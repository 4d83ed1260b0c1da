#pragma once
// The reshuffle's work on the tiles themselves: reading and dealing their entries, telling
// whether any arrangement could join a pair at all, and, when random passes are out of luck,
// arranging one joinable pair by hand. Kinds, pictures and marks only move between tiles;
// every tile keeps its cell.
#include <vector>

#include "board/tile_deal.h"

namespace PairuGame {

class PairuItem;

class BoardShuffle {
 public:
  /// The entry each tile carries now (kind, picture, lock and explosion marks), in order.
  static std::vector<DealItem> collect(const std::vector<PairuItem*>& tiles);
  /// Hands entry k to tile k.
  static void deal(const std::vector<PairuItem*>& tiles, const std::vector<DealItem>& entries);
  /// Only when some kind has two tiles or more can an arrangement hold a joinable pair.
  static bool canAnyPairForm(const std::vector<PairuItem*>& tiles);
  /// Finds two cells a link joins and moves two tiles of one kind onto them (by exchanging
  /// entries). False when no two tiles can be joined in any arrangement of this board.
  static bool placeJoinablePair(const std::vector<PairuItem*>& tiles);
  /// Exchanges the entries of two tiles.
  static void exchange(PairuItem& a, PairuItem& b);
};

}  // namespace PairuGame
