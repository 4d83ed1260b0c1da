#pragma once
// Where a board's cells are: the grid its template asks for, and, once the grid layout has
// placed the tiles, the centre of the first cell and the pitch in the board's own units,
// kept when the layout is frozen so that moving and clearing tiles never shifts the cells.
#include <optional>
#include <utility>

#include "board/level_template.h"
#include "board/ray_grid.h"
#include "platform/math.h"

namespace engine {
class Object;
class GridLayout;
}  // namespace engine

namespace PairuGame {

class BoardLayout {
 public:
  struct Grid {
    int rows = 0;
    int cols = 0;
    float cellSize = 0;
  };
  /// The grid of a template: its own rows, columns and cell size for Custom, the fixed board
  /// otherwise (its own figures then unused); an empty grid for a value outside the enum.
  static Grid choose(MatrixSize size, int rowItems, int columnItem, float sizeOfItem);

  void setGrid(Grid grid) { grid_ = grid; }
  const Grid& grid() const { return grid_; }
  /// Reads the first cell's place from `firstTile` while the grid layout still places it.
  void capture(const engine::Object* firstTile, const engine::GridLayout* layout);
  /// From now on the cells stay where they were last read.
  void freeze() { frozen_ = true; }
  bool frozen() const { return frozen_; }
  /// The cells in the world, as the board object stands now.
  std::optional<CellFrame> frame(const engine::Object& board) const;

  static std::pair<int, int> cellOf(const CellFrame& frame, engine::Vec2 world);
  /// True when the four bound coordinates lie on the grid (within float noise).
  static bool boundsOnGrid(const CellFrame& frame, engine::Vec2 minPoint, engine::Vec2 maxPoint);

 private:
  Grid grid_;
  std::optional<engine::Vec2> localOrigin_;  ///< centre of cell (0, 0) in the board's own units
  float localPitch_ = 0;
  bool frozen_ = false;
};

}  // namespace PairuGame
