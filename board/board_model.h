#pragma once
// The board's LinkGrid kept up to date with its tiles: each change a tile reports (dealt or
// marked, moved, no longer blocking) is applied in place; every tile is read again only when
// the board itself has moved or been scaled, while its grid layout still places the tiles,
// or when told that something else changed.
#include <optional>
#include <vector>

#include "board/link_grid.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace PairuGame {

class PairuItem;

class BoardModel {
 public:
  /// How the board stands: a model read from the tiles holds for one stand only.
  struct Stand {
    long long version = 0;  ///< raised when something the tiles did not report changed
    engine::Vec3 position, scale;
    long long layoutFrame = -1;  ///< the frame, while the grid layout still places the tiles
    bool operator==(const Stand&) const = default;
  };

  /// Whether every tile must be read again before the model answers for `stand`.
  bool stale(const Stand& stand) const { return !built_ || !(stand == stand_); }
  /// Reads every tile of `tiles` (numbered by their place) on cells laid out as `frame`.
  void rebuild(const Stand& stand, const std::optional<CellFrame>& frame,
               const std::vector<engine::Ref<PairuItem>>& tiles);
  /// The bounds and the pitch the searches' runs count to and in.
  void setReach(engine::Vec2 minPoint, engine::Vec2 maxPoint, float step);
  const LinkGrid& grid() const { return grid_; }

  // What a tile reports; tiles the model does not number are ignored.
  void dealt(const PairuItem& tile);
  void moved(const PairuItem& tile);
  void left(const PairuItem& tile);

 private:
  /// The tile's number, when the model holds that tile.
  std::optional<int> numberOf(const PairuItem& tile) const;
  void place(int i, const PairuItem& tile);

  LinkGrid grid_;
  std::vector<engine::Ref<PairuItem>> tiles_;
  Stand stand_;
  bool built_ = false;
};

}  // namespace PairuGame
