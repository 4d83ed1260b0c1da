#pragma once
// The figures of an analysis as a designer reads them: a table per mode on the terminal,
// with what is wrong with the mode's curve below it, and CSV for spreadsheets.
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/levels/level_stats.h"

namespace PairuGame {

/// One mode's analysed levels, in playing order.
struct ModeAnalysis {
  std::string mode;          ///< the GameMode name ("ClassicEasy", ...)
  std::string displayName;   ///< the mode's GameModeName
  int hints = 0, swaps = 0;  ///< the stocks every play started with
  int modeLevels = 0;        ///< levels of the mode, analysed or not
  std::vector<LevelStats> levels;
};

class AnalysisReport {
 public:
  /// The table of one mode, with its curve's problems (or that there are none) below it.
  static void table(std::ostream& out, const ModeAnalysis& mode, int seeds);
  /// One header row, then one row per level of every mode.
  static void csv(std::ostream& out, const std::vector<ModeAnalysis>& modes);
};

}  // namespace PairuGame
