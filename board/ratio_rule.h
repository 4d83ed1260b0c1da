#pragma once
// The board's fit to the screen's shape: which row of the aspect-ratio table a screen falls
// in, and what that row does to a Custom board's cell size and columns. Pure functions, so
// that the board, the content validator and the tests share one reading of the table.
#include <optional>
#include <span>
#include <string_view>

#include "board/level_template.h"

namespace PairuGame {

/// Anchored y positions of the two in-game panels "PopUp1" and "PopUp2".
struct PopUpPlacement {
  float y1 = 0;
  float y2 = 0;
};

/// One row of the aspect-ratio table.
struct AspectRow {
  std::string_view label;                 ///< "9:16", ...; empty when no row applies (landscape)
  std::optional<PopUpPlacement> popUp;    ///< where the panels go, when the row moves them
  std::optional<float> portraitBaseSize;  ///< the SetSizeItemPortrait argument, when the row sets one
  bool changesColumns = false;            ///< the row applies SetColumnItem
};

/// r = height / width, each converted to a 32-bit float first; 0 for a degenerate screen.
float aspectRatio(int screenWidth, int screenHeight);

/// The first row from the top whose threshold r (widened to double) strictly exceeds.
AspectRow aspectRowFor(float r);

/// SetSizeItemPortrait: the cell size for `rowItems` rows: 16 gives size, 14 size + 10,
/// 12 size + 20; any other row count keeps `current`.
float portraitItemSize(int rowItems, float current, float size);
/// SetColumnItem: two more columns when the board has 12, 14 or 16 rows.
int columnsAfterSetColumnItem(int rowItems, int columnItem);

void setSizeItemPortrait(LevelTemplate& level, float size);
void setColumnItem(LevelTemplate& level);
/// The landscape twins, keyed on columns instead of rows. No flow of the game applies them.
void setSizeItemLandscapeLeft(LevelTemplate& level, float size);
void setRowItem(LevelTemplate& level);

/// The size and column steps of `row`, in the board's order. The panel placement and the log
/// line are the board's own business.
void applyAspectRow(LevelTemplate& level, const AspectRow& row);

/// The grid a board is laid out with.
struct GridShape {
  int rows = 0;
  int columns = 0;
  float cellSize = 0;
  long long tileCount() const { return static_cast<long long>(rows) * columns; }
};

/// The fixed boards (MatrixDefault): Large 9 x 16 at 79, Medium 8 x 14 at 89, Small 7 x 12
/// at 101 (columns x rows); an empty grid for Custom or a value outside the enumeration.
GridShape defaultGrid(MatrixSize size);

/// The grid `level` is laid out with on a screen of ratio r: the aspect rule first, then the
/// template's own figures for Custom or the fixed board, which ignores them.
GridShape boardGrid(LevelTemplate level, float r);

/// A screen shape the game supports, for checking content on all of them.
struct ScreenShape {
  std::string_view label;
  int width = 0;
  int height = 0;
};

/// Portrait 9:16, 9:19.5, 10:16, 3:5, 2:3, 3:4 and a 16:9 landscape screen.
std::span<const ScreenShape> supportedScreens();

}  // namespace PairuGame
