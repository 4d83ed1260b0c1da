/*
 * Formats analysed levels in two ways: aligned text with rounded percentages for reading, and
 * comma-separated rows with more decimals and shares left as fractions. The text form also prints
 * what curveProblems() finds. In both, the column titles are literals kept apart from the code
 * that writes the values, so a column must be added, moved or removed in both places.
 */
#include "tools/levels/analysis_report.h"

#include <cstdio>
#include <ostream>

namespace PairuGame {

namespace {

// The pattern must take exactly one double. Results longer than 31 characters are cut.
std::string format(const char* pattern, double value) {
  char text[32];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

std::string starsText(const std::optional<double>& stars) { return stars ? format("%.2f", *stars) : "-"; }

std::string row(const LevelStats& s) {
  char text[200];
  // The temporary strings behind the c_str() calls live until the whole call ends, so their
  // pointers hold. Time-outs and unfinished plays share a column: 3 and 1 show as 4, while the CSV
  // keeps them apart.
  std::snprintf(
      text, sizeof text,
      "%5d %5d %5.0f %% %7d %8d %6s %5s %6.2f %6.2f %5.2f %5.2f %5.0f s %5.0f s %4.0f %% %4.0f %% %7.0f",
      s.level, s.tiles, s.clearRate() * 100, s.blocked, s.outOfTime + s.unfinished,
      starsText(s.meanStars).c_str(), s.worstStars ? std::to_string(*s.worstStars).c_str() : "-",
      s.hintsShown, s.swapsUsed, s.freeReshuffles, s.deadBoards, s.timeUsed, s.timeLimit, s.timeShare * 100,
      s.worstShare * 100, s.score);
  return text;
}

/// A CSV field: quoted when it holds a separator, a quote or a line break.
std::string field(const std::string& text) {
  // Text with none of these goes out as it is. Otherwise inner quotes are doubled: 6" tile becomes
  // "6"" tile".
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

void AnalysisReport::table(std::ostream& out, const ModeAnalysis& mode, int seeds) {
  const size_t n = mode.levels.size();
  out << mode.mode << " (" << mode.displayName << "): " << n << (n == 1 ? " level, " : " levels, ") << seeds
      << (seeds == 1 ? " play" : " plays") << " each (seeds 1 to " << seeds << "), starting with "
      << mode.hints << " hints and " << mode.swaps << " swaps\n";
  out << "level tiles  clear blocked time-out  stars worst  hints  swaps  free  dead    time   limit  used  "
         "most"
         "   score\n";
  for (const LevelStats& s : mode.levels) out << row(s) << '\n';
  const std::vector<std::string> problems = curveProblems(mode.levels, mode.modeLevels);
  // A curve is judged whole: a few levels of a mode say nothing of how it rises.
  if (problems.empty() && int(n) == mode.modeLevels)
    out << "curve: no level easier than the one two before it, none below 50 % early\n";
  // Problems are printed even when only part of the mode was analysed; only the all-clear needs
  // every level.
  for (const std::string& problem : problems) out << "curve: " << problem << '\n';
  out << '\n';
}

void AnalysisReport::csv(std::ostream& out, const std::vector<ModeAnalysis>& modes) {
  out << "mode,level,tiles,plays,cleared,clear_rate,blocked,out_of_time,unfinished,stars_mean,stars_worst,"
         "hints_shown,hints_bought,swaps_used,free_reshuffles,dead_boards,time_used_s,time_limit_s,"
         "time_used_share,time_used_most_share,score\n";
  for (const ModeAnalysis& mode : modes)
    for (const LevelStats& s : mode.levels) {
      // Star figures without a value leave their field empty rather than 0, so that a
      // spreadsheet's mean does not count them.
      out << field(mode.mode) << ',' << s.level << ',' << s.tiles << ',' << s.runs << ',' << s.cleared << ','
          << format("%.4f", s.clearRate()) << ',' << s.blocked << ',' << s.outOfTime << ',' << s.unfinished
          << ',' << (s.meanStars ? format("%.3f", *s.meanStars) : "") << ','
          << (s.worstStars ? std::to_string(*s.worstStars) : "") << ',' << format("%.3f", s.hintsShown) << ','
          << format("%.3f", s.hintsBought) << ',' << format("%.3f", s.swapsUsed) << ','
          << format("%.3f", s.freeReshuffles) << ',' << format("%.3f", s.deadBoards) << ','
          << format("%.2f", s.timeUsed) << ',' << format("%.2f", s.timeLimit) << ','
          << format("%.4f", s.timeShare) << ',' << format("%.4f", s.worstShare) << ','
          << format("%.1f", s.score) << '\n';
    }
}

}  // namespace PairuGame
