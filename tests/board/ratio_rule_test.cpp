// The board's fit to the screen's shape.
#include "board/ratio_rule.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace {

using namespace PairuGame;

// Follows a screen's shape to the board it produces: aspectRatio divides height by width,
// aspectRowFor picks the first row whose threshold the ratio exceeds, and applyAspectRow or
// boardGrid turns that row into a cell size and a column count. The size and column changes also
// depend on the template's row count, so the tests vary both. Boards of a fixed size bypass the
// rule.
struct RowCase {
  int width, height;
  const char* label;  // "" for no row
  std::optional<float> popUp;
  std::optional<float> base;
  bool columns;
};

TEST(AspectRuleTest, EachScreenShapeFallsInTheFirstRowItsRatioExceeds) {
  const RowCase cases[] = {
      {1080, 2520, "9:21", {}, {}, false},  // 2.333
      {1080, 2400, "9:20", {}, {}, false},  // 2.222
      {1080, 2340, "9:19", {}, {}, false},  // 2.1667
      {1080, 2160, "9:18", {}, {}, false},  // 2.0
      {1080, 2000, "9:17", {}, {}, false},  // 1.85
      {1080, 1920, "9:16", {}, {}, false},  // 1.7778: nothing but the label
      {1080, 1800, "3:5", 69, 76, false},  {1200, 1920, "10:16", 97, 73, false},
      {1280, 1920, "2:3", 136, 65, true},  {1536, 2048, "3:4", 204, 58, true},
      {1000, 1300, "", {}, {}, false},  // 1.3 is not above 1.301
      {1920, 1080, "", {}, {}, false},  // landscape
      {0, 1920, "", {}, {}, false},     // a screen without a size changes nothing
  };
  for (const auto& c : cases) {
    const AspectRow row = aspectRowFor(aspectRatio(c.width, c.height));
    EXPECT_EQ(row.label, c.label) << c.width << 'x' << c.height;
    // Must stop the test on a mismatch, because the lines below read through the optional.
    ASSERT_EQ(row.popUp.has_value(), c.popUp.has_value()) << c.label;
    if (c.popUp) {
      EXPECT_EQ(row.popUp->y1, *c.popUp);
      // The second offset mirrors the first: 69 goes with -69.
      EXPECT_EQ(row.popUp->y2, -*c.popUp);
    }
    // Two optionals are compared, so a row without a size has to match a case without one.
    EXPECT_EQ(row.portraitBaseSize, c.base) << c.label;
    EXPECT_EQ(row.changesColumns, c.columns) << c.label;
  }
}

// 1.601 is the bound of the 3:5 row and 1.301 that of the lowest row. A ratio equal to a bound
// does not pass it, so 1.301 ends with no row at all.
TEST(AspectRuleTest, ThresholdsAreStrictSoARatioOfExactly1601FallsToTheRowBelow) {
  EXPECT_EQ(aspectRowFor(1.601f).label, "10:16");
  EXPECT_EQ(aspectRowFor(1.6011f).label, "3:5");
  EXPECT_EQ(aspectRowFor(1.301f).label, "");
  EXPECT_EQ(aspectRowFor(2.302f).label, "9:21");
}

TEST(AspectRuleTest, PortraitSizeDependsOnTheRowCountOnly) {
  struct SizeCase {
    const char* label;
    float r;
    // The 16-row size is the row's base size; 14 rows add 10 and 12 rows add 20, as in 76, 86, 96.
    float for16, for14, for12;
  };
  const SizeCase cases[] = {{"3:5", 1.65f, 76, 86, 96},
                            {"10:16", 1.6f, 73, 83, 93},
                            {"2:3", 1.5f, 65, 75, 85},
                            {"3:4", 1.34f, 58, 68, 78}};
  for (const auto& c : cases) {
    // 10 and 13 rows match none of the three counts, so the template keeps its starting size of
    // 35.
    for (auto [rows, expected] :
         {std::pair{16, c.for16}, {14, c.for14}, {12, c.for12}, {10, 35.f}, {13, 35.f}}) {
      LevelTemplate t;
      t.rowItems = rows;
      applyAspectRow(t, aspectRowFor(c.r));
      EXPECT_EQ(t.sizeOfItem, expected) << c.label << ", " << rows << " rows";
    }
  }
}

TEST(AspectRuleTest, ACustomFourteenByNineBoardOnAThreeByFourScreenGetsSize68AndElevenColumns) {
  LevelTemplate t;
  t.rowItems = 14;
  t.columnItem = 9;
  // 2048 / 1536 is 1.333, above 1.301, so the 3:4 row applies: base 58 plus 10 for 14 rows gives
  // 68, and 9 columns grow by 2 to 11. 14 * 11 is 154.
  const GridShape grid = boardGrid(t, aspectRatio(1536, 2048));
  EXPECT_EQ(grid.rows, 14);
  EXPECT_EQ(grid.columns, 11);
  EXPECT_EQ(grid.cellSize, 68.f);
  EXPECT_EQ(grid.tileCount(), 154);
}

TEST(AspectRuleTest, ASevenRowBoardOnAThreeByFourScreenKeepsItsSizeAndColumns) {
  LevelTemplate t;  // 7 x 12 of 35
  const AspectRow row = aspectRowFor(aspectRatio(1536, 2048));
  // The pop-up offsets come from the screen's shape alone, so they are present even though 7 rows
  // change neither size nor columns.
  ASSERT_TRUE(row.popUp.has_value());
  EXPECT_EQ(row.popUp->y1, 204.f);
  applyAspectRow(t, row);
  EXPECT_EQ(t.sizeOfItem, 35.f);
  EXPECT_EQ(t.columnItem, 12);
}

TEST(AspectRuleTest, FixedBoardsIgnoreTheRuleOnEveryScreen) {
  struct Fixed {
    MatrixSize size;
    int rows, columns;
    float cell;
  };
  for (const auto& f : {Fixed{MatrixSize::Large, 16, 9, 79}, Fixed{MatrixSize::Medium, 14, 8, 89},
                        Fixed{MatrixSize::Small, 12, 7, 101}}) {
    for (const auto& screen : supportedScreens()) {
      LevelTemplate t;
      t.matrixSize = f.size;
      t.rowItems = 14;  // would pick up columns and a size if the board were Custom
      const GridShape grid = boardGrid(t, aspectRatio(screen.width, screen.height));
      EXPECT_EQ(grid.rows, f.rows) << screen.label;
      EXPECT_EQ(grid.columns, f.columns) << screen.label;
      EXPECT_EQ(grid.cellSize, f.cell) << screen.label;
    }
  }
  LevelTemplate large;
  large.matrixSize = MatrixSize::Large;
  // The template still holds its starting 7 by 12, which would make 84; 144 is Large's own 16 by
  // 9.
  EXPECT_EQ(boardGrid(large, 1.7f).tileCount(), 144);
}

TEST(AspectRuleTest, ColumnsGrowOnlyForTwelveFourteenOrSixteenRows) {
  // The range takes in 0 and the odd and even neighbours of the three counts, so a rule written as
  // a span, such as 12 to 16, would fail at 13.
  for (int rows = 0; rows <= 18; ++rows) {
    const bool grows = rows == 12 || rows == 14 || rows == 16;
    EXPECT_EQ(columnsAfterSetColumnItem(rows, 8), grows ? 10 : 8) << rows;
  }
  // Near the limit the count stays put rather than overflow.
  const int most = std::numeric_limits<int>::max();
  EXPECT_EQ(columnsAfterSetColumnItem(12, most), most);
}

TEST(AspectRuleTest, TheLandscapeTwinsKeyOnColumns) {
  LevelTemplate t;
  t.rowItems = 7;
  // In landscape the column count plays the part rows play in portrait: 14 columns add 10 to the
  // base of 50, and the rows grow from 7 to 9.
  t.columnItem = 14;
  setSizeItemLandscapeLeft(t, 50);
  EXPECT_EQ(t.sizeOfItem, 60.f);
  setRowItem(t);
  EXPECT_EQ(t.rowItems, 9);
  // 9 columns match no case, so both calls leave the earlier results, 60 and 9, in place. The size
  // is not reset to the base of 50.
  t.columnItem = 9;
  setSizeItemLandscapeLeft(t, 50);
  setRowItem(t);
  EXPECT_EQ(t.sizeOfItem, 60.f);
  EXPECT_EQ(t.rowItems, 9);
}

}  // namespace
