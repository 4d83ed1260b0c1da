#pragma once
// The link rule, in one place: a path of at most kLinkSegments straight horizontal or
// vertical segments through free cells (and the ring of cells just outside the board) joins
// two tiles of one kind. The search walks it the game's way over a LinkGrid: from each
// segment's origin a ray query and the free run before it (counted to the outermost line,
// at most kMaxRun cells, when the ray meets nothing), nearest corner first, the first
// segment's directions in the order of the player's tap or of the partner test. It needs no
// scene, changes nothing but the scratch it is given, and returns the path it found.
#include <array>
#include <optional>
#include <vector>

#include "board/link_grid.h"
#include "platform/math.h"

namespace PairuGame {

/// The most straight segments a link may have. The tiles, the hints, the dead-board check,
/// the bot and the link effects all follow it.
inline constexpr int kLinkSegments = 3;
/// A run that meets nothing is counted at most this far, the ring cell included.
inline constexpr int kMaxRun = 20;

/// A link found: from the tile that searched to the tile it reached, through its corners.
struct LinkPath {
  int from = -1;
  int to = -1;
  int segments = 0;  ///< 1 .. kLinkSegments
  /// The end of each segment but the last (world units), in path order; segments - 1 count.
  std::array<engine::Vec2, kLinkSegments - 1> corners{};
};

/// What a search leaves behind, level by level: for every segment but the last, its free
/// run from the corner being tried (nearest first), the run's length, and that corner.
/// The tile keeps one and shows its first two levels under the game's names.
struct LinkScratch {
  static constexpr int kLevels = kLinkSegments - 1 > 2 ? kLinkSegments - 1 : 2;
  std::array<std::vector<engine::Vec2>, kLevels> runs;
  std::array<int, kLevels> counts{};
  std::array<engine::Vec2, kLevels> corners{};
};

/// The tiles that end a search.
struct LinkGoal {
  enum class Kind {
    Tile,         ///< the player's search: only `tile`, when it is of the searching tile's kind
    SameKind,     ///< the partner test: any other tile of the kind
    AnyKind,      ///< any other tile
    EveryOfKind,  ///< none: every tile of the kind met goes into `met`, once, in the order met
  };
  Kind kind = Kind::SameKind;
  int tile = -1;
  std::vector<int>* met = nullptr;
};

class LinkSearch {
 public:
  /// The player's search from tile `from` (the tile tapped second) toward `to` (the one
  /// selected): first directions by where `to` lies, the last two segments toward it.
  static std::optional<LinkPath> player(const LinkGrid& grid, int from, int to, LinkScratch& scratch);
  /// The partner test's exploration from `from`: right, left, up, down, and at every corner
  /// both perpendicular directions (up before down, right before left), depth first.
  static std::optional<LinkPath> explore(const LinkGrid& grid, int from, const LinkGoal& goal,
                                         LinkScratch& scratch);
  /// One segment of either search on its own, as the tile's CheckLine1, 2, 3 run it: level 1
  /// starts at the tile, a later level at each cell of the run the level before left in
  /// `scratch`, and goes on from there.
  static std::optional<LinkPath> segment(const LinkGrid& grid, int from, const LinkGoal& goal, int level,
                                         engine::Vec2 direction, LinkScratch& scratch);
  /// Whether tile `from` can be linked with another tile of its kind. Where the board allows
  /// it (see LinkReach) the answer comes from a scan of the rows and columns, and the scratch
  /// is left as it was.
  static bool hasPartner(const LinkGrid& grid, int from, LinkScratch& scratch);
};

}  // namespace PairuGame
