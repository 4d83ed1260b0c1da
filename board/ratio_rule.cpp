/*
 * Fits a board to the screen by turning width and height into one ratio, looking that ratio up in
 * a table of descending thresholds, and letting the row found change the template's cell size and
 * columns. boardGrid runs that chain on its own copy of the template and returns the resulting
 * grid. The in-place size and column setters are thin wrappers over the pure functions, so a
 * changed rule reaches both.
 */
#include "board/ratio_rule.h"

#include <array>
#include <limits>

namespace PairuGame {

namespace {

struct ThresholdRow {
  double above;  // the row applies when r is strictly greater than this
  AspectRow row;
};

// The thresholds end in 1 on purpose: a 10:16 screen (r = 1.6) must not land in the 3:5 row.
const std::array<ThresholdRow, 10> kTable{{
    {2.301, {"9:21", std::nullopt, std::nullopt, false}},
    {2.201, {"9:20", std::nullopt, std::nullopt, false}},
    {2.101, {"9:19", std::nullopt, std::nullopt, false}},
    {1.901, {"9:18", std::nullopt, std::nullopt, false}},
    {1.801, {"9:17", std::nullopt, std::nullopt, false}},
    {1.701, {"9:16", std::nullopt, std::nullopt, false}},
    {1.601, {"3:5", PopUpPlacement{69, -69}, 76.f, false}},
    {1.501, {"10:16", PopUpPlacement{97, -97}, 73.f, false}},
    {1.401, {"2:3", PopUpPlacement{136, -136}, 65.f, true}},
    {1.301, {"3:4", PopUpPlacement{204, -204}, 58.f, true}},
}};

const std::array<ScreenShape, 7> kScreens{{
    {"9:16", 1080, 1920},
    {"9:19.5", 1080, 2340},
    {"10:16", 1200, 1920},
    {"3:5", 1080, 1800},
    {"2:3", 1280, 1920},
    {"3:4", 1536, 2048},
    {"landscape 16:9", 1920, 1080},
}};

bool isKeySide(int n) { return n == 12 || n == 14 || n == 16; }

// Adding two to a count near the int limit would overflow; such a board is refused by the
// content checks anyway, so the count is left as it is.
int plusTwo(int n) { return n > std::numeric_limits<int>::max() - 2 ? n : n + 2; }

}  // namespace

float aspectRatio(int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return 0.f;
  return static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
}

AspectRow aspectRowFor(float r) {
  const double wide = r;
  // The first match wins, so kTable must stay sorted from the highest threshold down. A 1080 x
  // 2340 screen has r of about 2.167, which fails 2.201 and passes 2.101, giving the 9:19 row.
  for (const auto& entry : kTable)
    if (wide > entry.above) return entry.row;
  // Ratios up to 1.301 end here, landscape screens and the 0 of a degenerate one included; the
  // empty row changes neither size nor columns.
  return {};
}

float portraitItemSize(int rowItems, float current, float size) {
  switch (rowItems) {
    case 16: return size;
    case 14: return size + 10;
    case 12: return size + 20;
    default: return current;
  }
}

int columnsAfterSetColumnItem(int rowItems, int columnItem) {
  return isKeySide(rowItems) ? plusTwo(columnItem) : columnItem;
}

void setSizeItemPortrait(LevelTemplate& level, float size) {
  level.sizeOfItem = portraitItemSize(level.rowItems, level.sizeOfItem, size);
}

// The key, rowItems, is left as it was, so a second call on a 12, 14 or 16 row template adds two
// more columns.
void setColumnItem(LevelTemplate& level) {
  level.columnItem = columnsAfterSetColumnItem(level.rowItems, level.columnItem);
}

void setSizeItemLandscapeLeft(LevelTemplate& level, float size) {
  level.sizeOfItem = portraitItemSize(level.columnItem, level.sizeOfItem, size);
}

void setRowItem(LevelTemplate& level) {
  if (isKeySide(level.columnItem)) level.rowItems = plusTwo(level.rowItems);
}

// Both steps look at rowItems and neither changes it. For 14 rows by 8 columns on a 2:3 screen the
// size becomes 65 + 10 = 75 and the columns 10.
void applyAspectRow(LevelTemplate& level, const AspectRow& row) {
  if (row.portraitBaseSize) setSizeItemPortrait(level, *row.portraitBaseSize);
  if (row.changesColumns) setColumnItem(level);
}

GridShape defaultGrid(MatrixSize size) {
  switch (size) {
    case MatrixSize::Large: return {16, 9, 79.f};
    case MatrixSize::Medium: return {14, 8, 89.f};
    case MatrixSize::Small: return {12, 7, 101.f};
    case MatrixSize::Custom: break;
  }
  return {};
}

GridShape boardGrid(LevelTemplate level, float r) {
  applyAspectRow(level, aspectRowFor(r));
  if (level.matrixSize == MatrixSize::Custom) return {level.rowItems, level.columnItem, level.sizeOfItem};
  return defaultGrid(level.matrixSize);
}

std::span<const ScreenShape> supportedScreens() { return kScreens; }

}  // namespace PairuGame
