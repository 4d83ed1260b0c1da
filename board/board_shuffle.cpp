/*
 * Moves kinds, pictures and marks between tiles that keep their cells. Each change reads a tile
 * into a DealItem and writes it to another through Init, so the whole-board deal and the two-tile
 * exchange rest on the same two helpers. The hand placement walks the tiles, takes one that
 * reaches another, picks a kind held at least twice and exchanges entries until both ends carry
 * it.
 */
#include "board/board_shuffle.h"

#include <map>

#include "board/pairu_item.h"

namespace PairuGame {

namespace {

DealItem entryOf(const PairuItem& tile) {
  return {tile.ID, tile.spriteX, tile.isLocked(), tile.isExplosive()};
}

void give(PairuItem& tile, const DealItem& e) { tile.Init(e.sprite, e.ID, e.isLocked, e.isExplosion); }

// The kind with the most tiles among those with two or more; -1 when there is none.
int pairableKind(const std::vector<PairuItem*>& tiles, int prefer1, int prefer2) {
  std::map<int, int> counts;
  for (PairuItem* t : tiles) ++counts[t->ID];
  for (int k : {prefer1, prefer2})
    if (counts[k] >= 2) return k;
  // Starting from 1 keeps single tiles out, and the strict comparison over ascending kinds settles
  // ties: with three tiles each of kinds 2 and 5, kind 2 wins.
  int best = -1, most = 1;
  for (auto [kind, n] : counts)
    if (n > most) best = kind, most = n;
  return best;
}

PairuItem* otherOfKind(const std::vector<PairuItem*>& tiles, int kind, const PairuItem* notThis,
                       const PairuItem* norThis) {
  for (PairuItem* t : tiles)
    if (t->ID == kind && t != notThis && t != norThis) return t;
  return nullptr;
}

}  // namespace

std::vector<DealItem> BoardShuffle::collect(const std::vector<PairuItem*>& tiles) {
  std::vector<DealItem> entries;
  entries.reserve(tiles.size());
  for (PairuItem* t : tiles) entries.push_back(entryOf(*t));
  return entries;
}

void BoardShuffle::deal(const std::vector<PairuItem*>& tiles, const std::vector<DealItem>& entries) {
  for (size_t k = 0; k < tiles.size() && k < entries.size(); ++k) give(*tiles[k], entries[k]);
}

bool BoardShuffle::canAnyPairForm(const std::vector<PairuItem*>& tiles) {
  std::map<int, int> counts;
  for (PairuItem* t : tiles)
    if (++counts[t->ID] >= 2) return true;
  return false;
}

void BoardShuffle::exchange(PairuItem& a, PairuItem& b) {
  if (&a == &b) return;
  // Both entries are copied before either tile is written, or the second write would hand b its
  // own entry back.
  const DealItem ea = entryOf(a), eb = entryOf(b);
  give(a, eb);
  give(b, ea);
}

bool BoardShuffle::placeJoinablePair(const std::vector<PairuItem*>& tiles) {
  for (PairuItem* a : tiles) {
    PairuItem* b = a->FindReachable();
    if (!b) continue;
    const int kind = pairableKind(tiles, a->ID, b->ID);
    // Exchanges leave the count of each kind unchanged, so no later tile could do better.
    if (kind < 0) return false;
    // Bring the kind onto a, then onto b, never taking it away from a again.
    if (a->ID != kind) {
      if (PairuItem* p = otherOfKind(tiles, kind, b, nullptr)) exchange(*a, *p);
    }
    if (b->ID != kind) {
      if (PairuItem* q = otherOfKind(tiles, kind, a, b)) exchange(*b, *q);
    }
    if (a->ID == kind && b->ID == kind && a->CheckHint(false)) return true;
  }
  return false;
}

}  // namespace PairuGame
