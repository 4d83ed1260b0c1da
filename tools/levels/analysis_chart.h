#pragma once
// A mode's analysis as a picture a browser shows: clear rate and time used against the level
// number, in SVG.
#include <string>

#include "tools/levels/analysis_report.h"

namespace PairuGame {

class AnalysisChart {
 public:
  /// The chart of one mode, a complete SVG document.
  static std::string svg(const ModeAnalysis& mode, int seeds);
};

}  // namespace PairuGame
