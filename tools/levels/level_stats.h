#pragma once
// What the plays of one level add up to, and what a mode's curve of clear rates should look
// like: harder level by level, never a coin toss early on.
#include <optional>
#include <string>
#include <vector>

#include "tools/levels/level_playthrough.h"

namespace PairuGame {

struct LevelStats {
  std::string mode;  ///< the GameMode name of the mode object ("ClassicEasy", ...)
  int level = 0;
  int tiles = 0;
  int runs = 0;
  int cleared = 0;
  int blocked = 0;
  int outOfTime = 0;
  int unfinished = 0;
  std::optional<double> meanStars;  ///< over the cleared plays; none when nothing was cleared
  std::optional<int> worstStars;
  double hintsShown = 0;  ///< means per play, as the rest
  double hintsBought = 0;
  double swapsUsed = 0;
  double freeReshuffles = 0;
  double deadBoards = 0;
  double timeUsed = 0;    ///< seconds
  double timeLimit = 0;   ///< seconds
  double timeShare = 0;   ///< mean of time used / limit
  double worstShare = 0;  ///< the most of the limit any play used
  double score = 0;

  double clearRate() const { return runs > 0 ? double(cleared) / runs : 0; }
  /// Sums up the plays of one level.
  static LevelStats of(std::string mode, int level, const std::vector<PlayFigures>& plays);
};

/// How far two clear rates measured over `runs` plays each may lie apart by chance: two
/// standard errors of their difference, and never less than one play in `runs`.
double clearRateNoise(double rateA, double rateB, int runs);

/// What is wrong with a mode's curve of clear rates (`levels` in playing order, some or all of
/// the mode's `modeLevels`): a level easier than the one two before it by more than the
/// noise, a level below half before the last third of the mode, a first level not cleared at
/// every play. One line each.
std::vector<std::string> curveProblems(const std::vector<LevelStats>& levels, int modeLevels);

}  // namespace PairuGame
