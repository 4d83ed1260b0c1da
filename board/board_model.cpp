/*
 * Mirrors the tiles into the link grid, each under its index in the list given to rebuild. That
 * call comes first: dealt, moved and left look a tile up in the list, then patch its entry alone.
 */
#include "board/board_model.h"

#include "board/pairu_item.h"
#include "platform/box_collider.h"
#include "platform/object.h"

namespace PairuGame {

void BoardModel::rebuild(const Stand& stand, const std::optional<CellFrame>& frame,
                         const std::vector<engine::Ref<PairuItem>>& tiles) {
  stand_ = stand;
  built_ = true;
  tiles_ = tiles;
  grid_.reset(frame, int(tiles.size()));
  // An empty reference is skipped but still uses up its number, so later tiles keep theirs.
  for (size_t i = 0; i < tiles.size(); ++i)
    if (const PairuItem* tile = tiles[i].get()) {
      grid_.setKind(int(i), tile->ID, tile->isLocked(), tile->isExplosive());
      place(int(i), *tile);
    }
}

void BoardModel::setReach(engine::Vec2 minPoint, engine::Vec2 maxPoint, float step) {
  if (minPoint != grid_.minPoint() || maxPoint != grid_.maxPoint() || step != grid_.step())
    grid_.setReach(minPoint, maxPoint, step);
}

void BoardModel::place(int i, const PairuItem& tile) {
  // Only an active tile with a live collider is placed with its box; otherwise it stands aside.
  const engine::BoxCollider2D* c = tile.collider();
  if (tile.object().activeInHierarchy() && c && c->isLive())
    grid_.place(i, tile.centre(), c->worldBox());
  else
    grid_.standAside(i, tile.centre());
}

std::optional<int> BoardModel::numberOf(const PairuItem& tile) const {
  const int i = tile.boardIndex();
  // The index kept on the tile may be outside this list or point at another tile, so the slot must
  // hold this very one.
  if (i < 0 || size_t(i) >= tiles_.size() || tiles_[size_t(i)].get() != &tile) return std::nullopt;
  return i;
}

void BoardModel::dealt(const PairuItem& tile) {
  if (auto i = numberOf(tile)) grid_.setKind(*i, tile.ID, tile.isLocked(), tile.isExplosive());
}

void BoardModel::moved(const PairuItem& tile) {
  if (auto i = numberOf(tile)) place(*i, tile);
}

void BoardModel::left(const PairuItem& tile) {
  if (auto i = numberOf(tile)) grid_.standAside(*i, tile.centre());
}

}  // namespace PairuGame
