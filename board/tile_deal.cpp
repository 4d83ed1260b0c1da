/*
 * Deals the tiles of a board as a list of pairs and puts them in random order. randomItem picks
 * the kinds, builds listHalf with one entry per free pair, doubles it into listFull, and then adds
 * locked copies and explosion marks as the mode asks. mix follows it and drains listFull into a
 * new list, while redeal shuffles a list of entries handed to it.
 */
#include "board/tile_deal.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/random.h"

namespace PairuGame {

namespace {

// Counts a template could hold by mistake (a billion locked couples) must not stall the deal.
// More locked couples than the board has tiles, or more explosion marks than ten a tile,
// change nothing a player could see.
int bounded(int n, int most, const char* what) {
  if (n <= most) return n;
  engine::Log::error(std::string(what) + " " + std::to_string(n) +
                     " is more than a board of this size can use; " + std::to_string(most) + " are dealt");
  return most;
}

void fill(std::vector<DealItem>& listHalf, const std::vector<std::string>& chosen, int times) {
  const int n = int(chosen.size());
  if (n == 0) return;
  for (int k = 0; k < times; ++k) {
    const int j = engine::Random::range(0, n);
    listHalf.push_back({j, chosen[size_t(j)], false, false});
  }
}

void doubleInto(std::vector<DealItem>& listFull, const std::vector<DealItem>& listHalf) {
  listFull.insert(listFull.end(), listHalf.begin(), listHalf.end());
  listFull.insert(listFull.end(), listHalf.begin(), listHalf.end());
}

// The list grows while it is drawn from, so a later draw can copy an earlier locked copy.
void addLocked(std::vector<DealItem>& listFull, int couples) {
  for (int k = 0; k < 2 * couples && !listFull.empty(); ++k) {
    DealItem copy = listFull[size_t(engine::Random::range(0, int(listFull.size())))];
    copy.isLocked = true;
    copy.isExplosion = false;
    listFull.push_back(copy);
  }
  engine::Log::info("XXXX" + std::to_string(listFull.size()));
}

}  // namespace

void TileDeal::randomItem(const DealRules& rules, const std::vector<std::string>& itemSprites,
                          std::vector<DealItem>& listHalf, std::vector<DealItem>& listFull) {
  listHalf.clear();
  listFull.clear();
  std::vector<std::string> pool = itemSprites;
  std::vector<std::string> chosen;
  const int n = std::max(0, std::min(rules.maxTypeOfItems, int(pool.size())));
  for (int k = 0; k < n; ++k) {
    const int j = engine::Random::range(0, int(pool.size()));
    chosen.push_back(pool[size_t(j)]);
    pool.erase(pool.begin() + j);
  }
  if (n == 0) engine::Log::error("The level has no pictures to deal");
  // One entry of every kind goes in first, so that each chosen picture is dealt at least as a
  // pair; the random draws of fill alone could miss some.
  for (int k = 0; k < n; ++k) listHalf.push_back({k, chosen[size_t(k)], false, false});
  engine::Log::info(gameModeName(rules.mode));
  const int half = std::max(0, rules.tileCount) / 2;
  if (rules.mode == GameMode::Explosion) {
    int couples =
        bounded(rules.lockedCouples, std::max(0, rules.tileCount), "ArcadeExplosionItemsLockedCouple");
    if (couples < 0) {
      // A negative count would deal more pairs than the board has cells.
      engine::Log::error("ArcadeExplosionItemsLockedCouple " + std::to_string(couples) +
                         " is negative; none are dealt");
      couples = 0;
    }
    // With 112 tiles, 10 kinds and 5 couples, fill adds 56 - 10 - 5 = 41 to the 10 entries;
    // doubling gives 102, and the 10 locked copies bring it to 112. A negative result makes fill
    // add nothing.
    fill(listHalf, chosen, half - n - couples);
    doubleInto(listFull, listHalf);
    if (couples >= 1) addLocked(listFull, couples);
  } else {
    fill(listHalf, chosen, half - n);
    doubleInto(listFull, listHalf);
  }
  // Marking comes after the doubling, so a mark falls on one tile and not on its twin as well. A
  // tile drawn twice is still one marked tile, so the count is an upper bound.
  if (rules.mode == GameMode::Explosion || rules.mode == GameMode::TimeChallenge) {
    const int marks =
        bounded(rules.explosionItems, 10 * std::max(1, rules.tileCount), "ArcadeExplosionItems");
    for (int k = 0; k < marks && !listFull.empty(); ++k)
      listFull[size_t(engine::Random::range(0, int(listFull.size())))].isExplosion = true;
  }
}

std::vector<DealItem> TileDeal::mix(std::vector<DealItem>& listFull, int tileCount) {
  std::vector<DealItem> mixed;
  // The size is taken first because listFull shrinks with each draw; the caller's list ends up
  // empty.
  const size_t m = listFull.size();
  mixed.reserve(m);
  for (size_t k = 0; k < m; ++k) {
    const int j = engine::Random::range(0, int(listFull.size()));
    mixed.push_back(std::move(listFull[size_t(j)]));
    listFull.erase(listFull.begin() + j);
  }
  engine::Log::info("mixedListPairu size: " + std::to_string(mixed.size()) +
                    "pairuItem size: " + std::to_string(tileCount));
  return mixed;
}

// Draws as mix does, but from a by-value parameter, so a caller that passes a copy keeps its own
// entries.
std::vector<DealItem> TileDeal::redeal(std::vector<DealItem> entries) {
  std::vector<DealItem> dealt;
  const size_t count = entries.size();
  dealt.reserve(count);
  for (size_t k = 0; k < count; ++k) {
    const int j = engine::Random::range(0, int(entries.size()));
    dealt.push_back(std::move(entries[size_t(j)]));
    entries.erase(entries.begin() + j);
  }
  return dealt;
}

}  // namespace PairuGame
