/*
 * Builds a mode's chart as one string of SVG, appending elements in painting order, since later
 * ones cover earlier ones: background, headings, shading, grid, the two series, legend. A Plot
 * made from the first and last level numbers turns a level and a share into coordinates, so
 * shading, axis ticks and data points line up. The range comes from the two ends of the list, so
 * the levels must arrive in ascending order.
 */
#include "tools/levels/analysis_chart.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace PairuGame {

namespace {

// The plot area inside the picture, in SVG units (pixels at 100 %).
constexpr double kWidth = 760, kHeight = 400;
constexpr double kLeft = 64, kRight = 24, kTop = 80, kBottom = 60;
// What the margins leave is 672 wide and 260 high. The top margin of 80 holds two heading lines
// and the legend, the bottom one the level numbers and the axis title.
constexpr double kPlotW = kWidth - kLeft - kRight, kPlotH = kHeight - kTop - kBottom;
constexpr const char* kClearColour = "#2f6fd0";
constexpr const char* kTimeColour = "#e0812b";

// Rounds to a tenth of a unit, which is fine enough for a drawing and keeps the document short.
std::string num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

/// Escapes text for SVG: mode names come from the levels file.
std::string escaped(const std::string& text) {
  // Each character is replaced in a single pass, so the & of an inserted entity is not escaped
  // again. The apostrophe passes unchanged: use the result as element text, not inside the
  // single-quoted attributes written here.
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

class Plot {
 public:
  // The range spans at least two levels, or x() would divide by zero. A mode with only level 7
  // gets an axis from 7 to 8.
  Plot(int firstLevel, int lastLevel) : first_(firstLevel), last_(std::max(lastLevel, firstLevel + 1)) {}
  // With levels 1 to 5, level 3 lies at 64 + 2 * 672 / 4 = 400. kPlotW is a double, so nothing is
  // cut to whole numbers.
  double x(int level) const { return kLeft + (level - first_) * kPlotW / (last_ - first_); }
  // SVG's y grows downwards, hence 1 - share: 100 % lies at 80, 50 % at 210 and 0 % at 340. Shares
  // outside 0 to 1 are held at the edge of the plot.
  static double y(double share) { return kTop + (1 - std::clamp(share, 0.0, 1.0)) * kPlotH; }
  int first() const { return first_; }
  int last() const { return last_; }

 private:
  int first_, last_;
};

void axes(std::ostringstream& out, const Plot& plot, int levelCount) {
  for (int p = 0; p <= 100; p += 25) {
    const double y = Plot::y(p / 100.0);
    out << "<line x1='" << num(kLeft) << "' y1='" << num(y) << "' x2='" << num(kLeft + kPlotW) << "' y2='"
        << num(y) << "' stroke='" << (p == 50 ? "#9a9a9a" : "#e2e2e2") << "'"
        << (p == 50 ? " stroke-dasharray='4 3'" : "") << "/>\n";
    out << "<text x='" << num(kLeft - 8) << "' y='" << num(y + 4) << "' text-anchor='end'>" << p
        << " %</text>\n";
  }
  // Levels 1 to 20 give step 2: labels at 1, 3 and so on to 17, then 20. Level 19 is dropped
  // because it is less than a step from the end.
  const int step = levelCount > 30 ? 5 : (levelCount > 12 ? 2 : 1);
  for (int level = plot.first(); level <= plot.last(); ++level) {
    // Every step-th level is labelled, and the last; a label just before the last would crowd it.
    const bool stepped = (level - plot.first()) % step == 0 && plot.last() - level >= step;
    if (!stepped && level != plot.last()) continue;
    const double x = plot.x(level);
    out << "<line x1='" << num(x) << "' y1='" << num(kTop + kPlotH) << "' x2='" << num(x) << "' y2='"
        << num(kTop + kPlotH + 5) << "' stroke='#555'/>\n";
    out << "<text x='" << num(x) << "' y='" << num(kTop + kPlotH + 20) << "' text-anchor='middle'>" << level
        << "</text>\n";
  }
  out << "<rect x='" << num(kLeft) << "' y='" << num(kTop) << "' width='" << num(kPlotW) << "' height='"
      << num(kPlotH) << "' fill='none' stroke='#555'/>\n";
  out << "<text x='" << num(kLeft + kPlotW / 2) << "' y='" << num(kHeight - 18)
      << "' text-anchor='middle'>level</text>\n";
}

/// The last third of the mode, where a level may fall below half, lightly shaded.
void lastThird(std::ostringstream& out, const Plot& plot) {
  // With 30 as the last level, from is 30 - 10 + 1 = 21. The shade starts halfway between 20 and
  // 21, so the marker of level 21 lies wholly on it.
  const int from = plot.last() - plot.last() / 3 + 1;
  if (from <= plot.first()) return;
  const double x = (plot.x(from - 1) + plot.x(from)) / 2;
  out << "<rect x='" << num(x) << "' y='" << num(kTop) << "' width='" << num(kLeft + kPlotW - x)
      << "' height='" << num(kPlotH) << "' fill='#f3f3f3'/>\n";
  out << "<text x='" << num(x + 6) << "' y='" << num(kTop + kPlotH - 8)
      << "' fill='#888'>last third</text>\n";
}

// The line joins the points in list order. The circles follow it so that they lie on top, and they
// still show a lone level, for which the line has no length. Their titles, which browsers show as
// tooltips, give the value before clamping: 1.2 is drawn at the top edge but reads 120.0 %.
void series(std::ostringstream& out, const Plot& plot, const std::vector<LevelStats>& levels,
            double (*value)(const LevelStats&), const char* colour, bool dashed) {
  out << "<polyline fill='none' stroke='" << colour << "' stroke-width='2.5'"
      << (dashed ? " stroke-dasharray='7 4'" : "") << " points='";
  for (const LevelStats& s : levels) out << num(plot.x(s.level)) << ',' << num(Plot::y(value(s))) << ' ';
  out << "'/>\n";
  for (const LevelStats& s : levels)
    out << "<circle cx='" << num(plot.x(s.level)) << "' cy='" << num(Plot::y(value(s))) << "' r='3.5' fill='"
        << colour << "'><title>level " << s.level << ": " << num(value(s) * 100) << " %</title></circle>\n";
}

// The samples repeat the colours, width and dashes that series() draws with, so a change of style
// there has to be made here too.
void legend(std::ostringstream& out) {
  const double y = kTop - 14;
  out << "<line x1='" << num(kLeft) << "' y1='" << num(y) << "' x2='" << num(kLeft + 26) << "' y2='" << num(y)
      << "' stroke='" << kClearColour << "' stroke-width='2.5'/>\n";
  out << "<text x='" << num(kLeft + 32) << "' y='" << num(y + 4) << "'>clear rate</text>\n";
  out << "<line x1='" << num(kLeft + 130) << "' y1='" << num(y) << "' x2='" << num(kLeft + 156) << "' y2='"
      << num(y) << "' stroke='" << kTimeColour << "' stroke-width='2.5' stroke-dasharray='7 4'/>\n";
  out << "<text x='" << num(kLeft + 162) << "' y='" << num(y + 4)
      << "'>time used of the limit (mean)</text>\n";
}

}  // namespace

std::string AnalysisChart::svg(const ModeAnalysis& mode, int seeds) {
  std::ostringstream out;
  out << "<?xml version='1.0' encoding='UTF-8'?>\n"
      << "<svg xmlns='http://www.w3.org/2000/svg' width='" << num(kWidth) << "' height='" << num(kHeight)
      << "' viewBox='0 0 " << num(kWidth) << ' ' << num(kHeight)
      << "' font-family='DejaVu Sans, Verdana, sans-serif' font-size='12' fill='#222'>\n"
      << "<rect width='100%' height='100%' fill='white'/>\n";
  out << "<text x='" << num(kLeft) << "' y='24' font-size='16' font-weight='bold'>"
      << escaped(mode.displayName) << "</text>\n";
  out << "<text x='" << num(kLeft) << "' y='44' fill='#555'>mode " << escaped(mode.mode)
      << ": clear rate and time used of the clock per level, " << seeds << " plays each</text>\n";
  // front() and back() below need at least one level, so an empty mode closes its document here.
  if (mode.levels.empty()) {
    out << "<text x='" << num(kLeft) << "' y='" << num(kTop + 20) << "'>no levels analysed</text>\n</svg>\n";
    return out.str();
  }
  const Plot plot(mode.levels.front().level, mode.levels.back().level);
  lastThird(out, plot);
  // The count is that of the numbers on the axis, gaps included, not of the levels analysed,
  // because it decides how densely labels fit.
  axes(out, plot, plot.last() - plot.first() + 1);
  series(
      out, plot, mode.levels, [](const LevelStats& s) { return s.timeShare; }, kTimeColour, true);
  series(
      out, plot, mode.levels, [](const LevelStats& s) { return s.clearRate(); }, kClearColour, false);
  legend(out);
  out << "</svg>\n";
  return out.str();
}

}  // namespace PairuGame
