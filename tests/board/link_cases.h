#pragma once
// Links on small boards, each with the tiles tapped and the path the game must take (or none):
// the tile's tests play them through the scene, the search's tests on a grid of kinds.
#include <string>
#include <utility>
#include <vector>

namespace PairuGame::testing {

struct LinkCase {
  const char* name;
  std::vector<std::string> rows;
  std::pair<int, int> first, second;        // tapped in this order: the selection, then the searching tile
  int numberLine;                           // 0: refused
  std::vector<std::pair<int, int>> points;  // from the second tile to the first
};

inline const LinkCase kLinkCases[] = {
    {"adjacent", {"0 0 1 1", "2 2 3 3"}, {0, 0}, {0, 1}, 1, {{0, 1}, {0, 0}}},
    {"straight_over_free_cells", {"0 . . 0", "1 2 3 4"}, {0, 3}, {0, 0}, 1, {{0, 0}, {0, 3}}},
    {"one_corner",
     {"0 . . 1", "2 3 . 4", "5 6 0 7", "8 9 10 11"},
     {0, 0},
     {2, 2},
     2,
     {{2, 2}, {0, 2}, {0, 0}}},
    {"two_corners_inside",
     {"0 . 1 2", "3 . 4 5", "6 . . 0", "7 8 9 10"},
     {0, 0},
     {2, 3},
     3,
     {{2, 3}, {2, 1}, {0, 1}, {0, 0}}},
    {"through_the_ring_above", {"0 1 2 0", "3 4 5 6"}, {0, 0}, {0, 3}, 3, {{0, 3}, {-1, 3}, {-1, 0}, {0, 0}}},
    {"through_the_ring_left",
     {"0 1 2", "3 4 5", "0 6 7"},
     {2, 0},
     {0, 0},
     3,
     {{0, 0}, {0, -1}, {2, -1}, {2, 0}}},
    // First tile up and to the right: the search tries rightwards first and takes that link,
    // though an upward start would have needed one corner less.
    {"rightward_first",
     {". . . 0", ". . . .", "0 . . .", "1 1 2 2"},
     {0, 3},
     {2, 0},
     3,
     {{2, 0}, {2, 1}, {0, 1}, {0, 3}}},
    // Corners nearest first: the first corner that leads on is taken, though a farther one
    // would have needed one segment less.
    {"nearest_corner_first",
     {"0 . . .", ". . . .", ". . . 0"},
     {0, 0},
     {2, 3},
     3,
     {{2, 3}, {2, 2}, {0, 2}, {0, 0}}},
    {"needs_a_fourth_segment", {"0 . 1 1", "2 . . 3", "2 4 . 3", "5 5 . 0"}, {0, 0}, {3, 3}, 0, {}},
    {"walled_in", {"1 2 3 4", "5 0 6 7", "8 9 0 10", "11 12 13 14"}, {1, 1}, {2, 2}, 0, {}},
    {"third_tile_of_the_kind_in_the_way", {"1 2 3 4", "0 0 0 5", "6 7 8 9"}, {1, 0}, {1, 2}, 0, {}},
    {"other_picture", {"0 1 2 3", "4 5 6 7"}, {0, 0}, {0, 1}, 0, {}},
};

}  // namespace PairuGame::testing
