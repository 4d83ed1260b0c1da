#pragma once
// A pass that asks the tiles of a board, one after another, whether each can be linked with
// another tile of its kind: the hint's pass and the check after a join. Where the board scan
// (LinkReach) answers exactly, the pass answers for the tile's own search, cheaper than
// asking each tile alone: the scan finds the kind's tiles with one mask per lane, made once a
// pass, and spreads a level less, meeting the first runs of the kind's other tiles instead;
// a tile with tiles on all four sides can only be linked to one of them, so only they are
// looked at; and once every tile of a kind but one is known to have no partner, the last has
// none either (a path joins its two ends both ways), so it is not searched at all.
#include <cstdint>
#include <utility>
#include <vector>

#include "board/link_grid.h"

namespace PairuGame {

class PartnerScan {
 public:
  /// Starts a pass over `grid`, which must not change (nor go) until the pass ends.
  void start(const LinkGrid& grid);
  /// Whether tile `i` may be linked with another tile of its kind. "No" is final; "yes" is
  /// final too where the scan answers, and elsewhere leaves it to the tile's own search.
  bool mayHavePartner(int i);

 private:
  /// Kinds beyond this are not scanned (their tiles' searches answer instead).
  static constexpr int kMaxKind = 4095;
  struct Kind {
    int count = 0;      ///< tiles of the kind on the board
    int noPartner = 0;  ///< of them, known to have no partner
  };

  const LinkGrid* grid_ = nullptr;
  bool exact_ = false;  ///< the scan answers on this board
  int rowLanes_ = 0, colLanes_ = 0;
  std::vector<int> slot_;  ///< kind -> its place in kinds_, -1 for none
  std::vector<Kind> kinds_;
  /// Per kind, in the order of kinds_: the cells of its tiles, row lanes then column lanes.
  std::vector<uint64_t> masks_;
  std::vector<std::pair<int, int>> cells_;  ///< the tiles' cells, grouped by kind
  std::vector<int> firstCell_;              ///< per kind: where its cells start in cells_
  std::vector<int8_t> answer_;              ///< per tile: -1 not asked, 0 no, 1 yes
};

}  // namespace PairuGame
