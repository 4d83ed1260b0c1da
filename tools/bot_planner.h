#pragma once
// Looks ahead for the autoplay bot: a depth-first search over whole lines of joins on the
// bot's model of the board, for one that clears it. A board a line can clear is not lost to
// a careless choice of which two tiles of a kind to join first.
#include <cstddef>
#include <vector>

#include "tools/bot_model.h"

namespace PairuGame {

class BotPlanner {
 public:
  struct Plan {
    std::vector<BotModel::Join> joins;  ///< in playing order
    bool clears = false;                ///< the joins empty the board
    bool complete = false;              ///< every line was tried: no line clears a board that does not
    size_t boards = 0;                  ///< boards looked at
  };

  /// The first line found that clears `board`, looking at no more than `budget` boards; when
  /// none is found, the line that leaves the fewest tiles. Joins that keep their kind
  /// clearable and the last two tiles of a kind are tried first. The same board always gets
  /// the same plan.
  static Plan plan(const BotModel& board, size_t budget);
};

}  // namespace PairuGame
