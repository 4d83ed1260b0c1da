/*
 * Turns a template's board size into a grid and translates between cells and world positions.
 * capture reads the first tile's local place and the pitch until freeze stops it. frame then
 * carries both through the board's current transform, and the static functions work on that
 * result.
 */
#include "board/board_layout.h"

#include <cmath>

#include "board/matrix_default.h"
#include "platform/grid_layout.h"
#include "platform/object.h"
#include "platform/rect_transform.h"

namespace PairuGame {

BoardLayout::Grid BoardLayout::choose(MatrixSize size, int rowItems, int columnItem, float sizeOfItem) {
  switch (size) {
    case MatrixSize::Custom: return {rowItems, columnItem, sizeOfItem};
    case MatrixSize::Large:
      return {MatrixDefault::LargeRow, MatrixDefault::LargeColumn, MatrixDefault::LargeSize};
    case MatrixSize::Medium:
      return {MatrixDefault::MediumRow, MatrixDefault::MediumColumn, MatrixDefault::MediumSize};
    case MatrixSize::Small:
      return {MatrixDefault::SmallRow, MatrixDefault::SmallColumn, MatrixDefault::SmallSize};
  }
  return {};
}

void BoardLayout::capture(const engine::Object* firstTile, const engine::GridLayout* layout) {
  if (frozen_ || !firstTile || !layout) return;
  auto* rt = firstTile->getComponent<engine::RectTransform>();
  // A tile the layout does not drive may stand off its cell, so it is not read and the last
  // capture stays.
  if (!rt || !rt->driven()) return;
  localOrigin_ = firstTile->localPosition().xy();
  localPitch_ = layout->cellSize().x + layout->spacing().x;
}

std::optional<CellFrame> BoardLayout::frame(const engine::Object& board) const {
  if (!localOrigin_ || !(localPitch_ > 0)) return std::nullopt;
  CellFrame f;
  const engine::Vec3 o = board.localToWorld(engine::Vec3(*localOrigin_));
  // A second point one pitch along the row makes the world pitch follow the board's scale,
  // whichever way the board is turned.
  const engine::Vec3 next = board.localToWorld(engine::Vec3(*localOrigin_ + engine::Vec2{localPitch_, 0}));
  f.origin = o.xy();
  f.pitch = (next - o).length();
  f.rows = grid_.rows;
  f.cols = grid_.cols;
  return f;
}

std::pair<int, int> BoardLayout::cellOf(const CellFrame& f, engine::Vec2 world) {
  if (!(f.pitch > 0)) return {0, 0};
  // Rows count downwards while y grows upwards, hence the reversed subtraction. With origin (0, 0)
  // and pitch 100, the point (210, -90) gives row 1, column 2. Points off the grid are not
  // clamped.
  return {int(std::lround((f.origin.y - world.y) / f.pitch)),
          int(std::lround((world.x - f.origin.x) / f.pitch))};
}

bool BoardLayout::boundsOnGrid(const CellFrame& f, engine::Vec2 minPoint, engine::Vec2 maxPoint) {
  // Runs that meet nothing stop one cell past the bounds; bounds on the grid keep every path
  // of the searches inside the grid and its ring.
  const float slack = f.pitch * 5e-4f;
  const float left = f.origin.x, right = f.origin.x + float(f.cols - 1) * f.pitch;
  const float top = f.origin.y, bottom = f.origin.y - float(f.rows - 1) * f.pitch;
  for (engine::Vec2 p : {minPoint, maxPoint})
    if (p.x < left - slack || p.x > right + slack || p.y > top + slack || p.y < bottom - slack) return false;
  return true;
}

}  // namespace PairuGame
