// The analysis as a designer reads it: the table's rows, CSV a spreadsheet takes, and an SVG
// chart that a browser shows.
#include "tools/levels/analysis_report.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "tools/levels/analysis_chart.h"

namespace {

using namespace PairuGame;

// Writes one made-up mode of three levels as a table, as CSV and as an SVG chart, and looks for
// exact pieces of text in each. mode() fills in fixed figures that depend only on the level's
// number, so the expected rows can be worked out by hand. Its argument changes the display name
// alone, which lets the chart test put in characters that XML must escape.
ModeAnalysis mode(std::string name) {
  ModeAnalysis m;
  m.mode = "ClassicHard";
  m.displayName = std::move(name);
  m.hints = 3;
  m.swaps = 10;
  m.modeLevels = 3;
  for (int level = 1; level <= 3; ++level) {
    LevelStats s;
    s.mode = m.mode;
    s.level = level;
    s.tiles = 16 * level;
    s.runs = 20;
    // Clears fall by four plays a level, 17, 13 and 9 of 20, and the blocked plays take up the
    // rest: 3, 7 and 11.
    s.cleared = 21 - 4 * level;
    s.blocked = 20 - s.cleared;
    s.meanStars = 2.5;
    s.worstStars = 2;
    s.swapsUsed = 1.25;
    s.timeUsed = 30;
    s.timeLimit = 100;
    s.timeShare = 0.3;
    s.worstShare = 0.42;
    s.score = 1234;
    m.levels.push_back(s);
  }
  return m;
}

TEST(AnalysisReport, TheTableHasARowPerLevelAndTheCurveBelow) {
  std::ostringstream out;
  AnalysisReport::table(out, mode("Classic Hard"), 20);
  const std::string text = out.str();
  EXPECT_EQ(
      text.rfind("ClassicHard (Classic Hard): 3 levels, 20 plays each (seeds 1 to 20), starting with 3 hints "
                 "and 10 swaps\n",
                 0),
      0u)
      << text;
  // Level 2 has 16 * 2 = 32 tiles and 21 - 8 = 13 clears of 20, hence 65 % and 7 blocked. The
  // spaces count too, so a changed column width fails here.
  EXPECT_NE(text.find("    2    32    65 %       7        0   2.50     2   0.00   1.25"), std::string::npos)
      << text;
  EXPECT_NE(text.find("30 s   100 s   30 %   42 %    1234"), std::string::npos) << text;
  // 17 of 20 is a fault in a first level, which should be cleared every time, so the curve's
  // complaint follows the rows.
  EXPECT_NE(text.find("curve: ClassicHard level 1: cleared in 17 of 20 plays"), std::string::npos) << text;
}

TEST(AnalysisReport, CsvHasAHeaderAndQuotesANameWithACommaOrAQuote) {
  ModeAnalysis m = mode("x");
  m.mode = "Odd, \"mode\"";
  std::ostringstream out;
  AnalysisReport::csv(out, {m});
  std::istringstream in(out.str());
  std::string header, first;
  std::getline(in, header);
  std::getline(in, first);
  EXPECT_EQ(header.rfind("mode,level,tiles,plays,cleared,clear_rate,", 0), 0u);
  // The name is wrapped in quotes because of its comma, and each quote inside it is doubled. Rates
  // are fractions here, 17 / 20 = 0.8500, where the table prints percent.
  EXPECT_EQ(
      first,
      "\"Odd, \"\"mode\"\"\",1,16,20,17,0.8500,3,0,0,2.500,2,0.000,0.000,1.250,0.000,0.000,30.00,100.00,"
      "0.3000,0.4200,1234.0");
}

TEST(AnalysisChart, IsAnSvgDocumentWithBothSeriesAndEscapedText) {
  const std::string svg = AnalysisChart::svg(mode("Hard <&> \"mode\""), 20);
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("<svg xmlns='http://www.w3.org/2000/svg'"), std::string::npos);
  EXPECT_NE(svg.find("Hard &lt;&amp;&gt; &quot;mode&quot;"), std::string::npos);
  EXPECT_EQ(svg.find("<&>"), std::string::npos);
  // Two series of three points each: the clear rate and the time used.
  const std::regex polyline("<polyline[^>]*points='([^']*)'");
  int series = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), polyline); it != std::sregex_iterator(); ++it) {
    ++series;
    std::istringstream points((*it)[1].str());
    int n = 0;
    // Each point must be one word without a space inside, or a level would count twice.
    for (std::string p; points >> p;) ++n;
    EXPECT_EQ(n, 3);
  }
  EXPECT_EQ(series, 2);
  // The closing tag and its newline are seven characters, so nothing may follow them.
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

}  // namespace
