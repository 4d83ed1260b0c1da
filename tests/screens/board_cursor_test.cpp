// Where the keyboard's cursor goes on a board with holes in it.
#include "screens/board_cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using PairuGame::BoardCursor;
using Cell = BoardCursor::Cell;

// '#' a tile, '.' an empty cell.
const std::vector<std::string> kBoard = {
    "#..#.",
    ".....",
    "#.#..",
    "....#",
};

// Cells are row then column. The 4 and 5 are the rows and columns of kBoard and must change with
// it, because the lambda looks up whatever cell it is asked about.
Cell step(Cell from, int dr, int dc) {
  return BoardCursor::step(from, dr, dc, 4, 5,
                           [](int r, int c) { return kBoard[size_t(r)][size_t(c)] == '#'; });
}

// From {1,1} going right, row 1 is empty and rows 0 and 2 are both one away. Row 0 has its next
// tile at column 3, two steps on, and row 2 at column 2, one step on, so {2,2} wins. Going left,
// both rows have a tile at column 0, so only the tie rule decides for row 0.
TEST(BoardCursor, StepsSkipEmptyCellsAndTurnToTheNearestLineThatWay) {
  const struct {
    Cell from;
    int dr, dc;
    Cell to;
    const char* why;
  } cases[] = {
      {{0, 0}, 0, 1, {0, 3}, "over the empty cells of its row"},
      {{0, 3}, 0, 1, {3, 4}, "the row ends: the nearest row with a tile further right"},
      {{2, 2}, 0, -1, {2, 0}, "left along the row"},
      {{2, 0}, 0, -1, {2, 0}, "nothing further left: it stays"},
      {{0, 0}, 1, 0, {2, 0}, "down its column"},
      {{2, 0}, 1, 0, {3, 4}, "the column ends: the nearest column with a tile below"},
      {{3, 4}, -1, 0, {0, 3}, "up: the column above has nothing, so the nearest that has"},
      {{1, 1}, 0, 1, {2, 2}, "from an empty cell: of two rows as near, the tile nearer along the way"},
      {{1, 1}, 0, -1, {0, 0}, "a tie between two rows goes to the upper"},
      {{1, 1}, 1, 0, {2, 0}, "a tie between two columns goes to the left one"},
  };
  for (const auto& c : cases) EXPECT_EQ(step(c.from, c.dr, c.dc), c.to) << c.why;
}

}  // namespace
