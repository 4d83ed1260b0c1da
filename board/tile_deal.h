#pragma once
// The deal of one board as pure list work: which pictures, how many tiles of each, which are
// locked or explosive, and the shuffled order they go onto the cells. The board calls these
// from RandomItem and RandomPosition; the random draws come in the game's documented order,
// so a seeded run deals the same board every time.
#include <string>
#include <vector>

#include "game/game_mode.h"

namespace PairuGame {

/// One dealt tile.
struct DealItem {
  int ID = 0;  ///< the picture's position in this deal's chosen list
  std::string sprite;
  bool isLocked = false;
  bool isExplosion = false;
  bool operator==(const DealItem&) const = default;
};

/// What a deal depends on.
struct DealRules {
  GameMode mode = GameMode::ClassicEasy;
  int tileCount = 0;
  int maxTypeOfItems = 30;
  int lockedCouples = 1;   ///< ArcadeExplosionItemsLockedCouple
  int explosionItems = 2;  ///< ArcadeExplosionItems
};

class TileDeal {
 public:
  /// RandomItem: fills `listHalf` and `listFull` (emptied first) and writes the mode's log
  /// lines ("<Mode>", "XXXX<count>").
  static void randomItem(const DealRules& rules, const std::vector<std::string>& itemSprites,
                         std::vector<DealItem>& listHalf, std::vector<DealItem>& listFull);
  /// RandomPosition's shuffle: draws every entry of `listFull` in random order (it ends empty)
  /// and writes the "mixedListPairu size: ..." line for a board of `tileCount` tiles.
  static std::vector<DealItem> mix(std::vector<DealItem>& listFull, int tileCount);
  /// Deals `entries` in random order, one per slot: the reshuffle's draw.
  static std::vector<DealItem> redeal(std::vector<DealItem> entries);
};

}  // namespace PairuGame
