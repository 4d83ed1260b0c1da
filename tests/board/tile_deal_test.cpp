// The deal: kinds, counts and marks per mode, the log lines, and seeded replays.
#include "board/tile_deal.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/log.h"
#include "platform/random.h"
#include "tests/board/board_scene.h"

using namespace PairuGame;

namespace {

// Runs a seeded deal and keeps its stages, so the tests can judge the lists and the log lines
// together. The helper fills this struct by passing a picture pool through TileDeal::randomItem
// and the resulting full list through TileDeal::mix, with a log sink attached meanwhile. A table
// drives the counts expected per mode, and single tests cover replay, picture choice and extreme
// counts.
struct Dealt {
  std::vector<DealItem> listHalf, listFull, mixed;
  std::vector<std::string> log;
};

Dealt deal(GameMode mode, int tiles, int maxKinds, int couples, int explosive, int pool, unsigned seed = 3) {
  Dealt d;
  const int sink = engine::Log::addSink([&](bool, const std::string& line) { d.log.push_back(line); });
  // Seeding comes before randomItem and is not repeated before mix, so one seed fixes both the
  // choice of kinds and the shuffle.
  engine::Random::seed(seed);
  TileDeal::randomItem({mode, tiles, maxKinds, couples, explosive}, PairuGame::testing::picturePool(pool),
                       d.listHalf, d.listFull);
  // mix works on a copy, which leaves listFull as randomItem made it for the counts.
  std::vector<DealItem> full = d.listFull;
  d.mixed = TileDeal::mix(full, tiles);
  // The sink holds a reference to the local d, so it must be gone before the function returns.
  engine::Log::removeSink(sink);
  return d;
}

struct CountCase {
  const char* name;
  GameMode mode;
  int tiles, maxKinds, couples, explosive, pool;
  size_t entries;
  int kinds, locked, explosiveAtMost, explosiveAtLeast;
};

class TileDealCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(TileDealCounts, DealsEvenKindsAndTheModesMarks) {
  const CountCase& c = GetParam();
  Dealt d = deal(c.mode, c.tiles, c.maxKinds, c.couples, c.explosive, c.pool);
  EXPECT_EQ(d.listFull.size(), c.entries);
  EXPECT_EQ(d.mixed.size(), c.entries);
  std::map<int, int> unlocked;
  int locked = 0, explosive = 0;
  for (const DealItem& e : d.listFull) {
    // Locked entries stay out of the tally by kind, so the evenness check below covers unlocked
    // tiles alone.
    if (e.isLocked)
      ++locked;
    else
      ++unlocked[e.ID];
    explosive += e.isExplosion;
    // The ID doubles as an index: entry k of listHalf must carry the picture of kind k.
    EXPECT_EQ(e.sprite, d.listHalf[size_t(e.ID)].sprite) << "a kind keeps its picture";
  }
  EXPECT_EQ(int(unlocked.size()), c.kinds);
  for (auto [kind, n] : unlocked) EXPECT_EQ(n % 2, 0) << "kind " << kind;
  EXPECT_EQ(locked, c.locked);
  EXPECT_LE(explosive, c.explosiveAtMost);
  EXPECT_GE(explosive, c.explosiveAtLeast);
  EXPECT_EQ(d.log.front(), gameModeName(c.mode));
  // The two parts of the line join without a space, as in "mixedListPairu size: 60pairuItem size:
  // 8" for the last row of the table.
  EXPECT_EQ(d.log.back(), "mixedListPairu size: " + std::to_string(c.entries) +
                              "pairuItem size: " + std::to_string(c.tiles));
  const bool xxxx = c.mode == GameMode::Explosion && c.couples >= 1;
  EXPECT_EQ(std::count(d.log.begin(), d.log.end(), "XXXX" + std::to_string(c.entries)), xxxx ? 1 : 0);
}

// Each row gives the inputs up to the pool size, then the expected figures. In
// explosion_one_couple, 84 entries less 2 locked leave 82 for the 30 kinds; in the last row, 30
// kinds at two each make 60 entries for 8 tiles.
const CountCase kCounts[] = {
    {"classic_easy", GameMode::ClassicEasy, 84, 30, 1, 2, 40, 84, 30, 0, 0, 0},
    {"pool_smaller_than_max", GameMode::ClassicMedium, 84, 30, 1, 2, 12, 84, 12, 0, 0, 0},
    {"classic_hard_ignores_arcade_counts", GameMode::ClassicHard, 112, 40, 3, 5, 48, 112, 40, 0, 0, 0},
    {"gravity", GameMode::Gravity, 84, 30, 1, 2, 40, 84, 30, 0, 0, 0},
    {"no_mistake", GameMode::NoMistake, 144, 35, 2, 2, 40, 144, 35, 0, 0, 0},
    {"explosion_one_couple", GameMode::Explosion, 84, 30, 1, 2, 40, 84, 30, 2, 2, 1},
    {"explosion_no_couple", GameMode::Explosion, 84, 30, 0, 2, 40, 84, 30, 0, 2, 1},
    {"time_challenge", GameMode::TimeChallenge, 84, 30, 1, 2, 40, 84, 30, 0, 2, 1},
    // More kinds than pairs: the deal is longer than the board and only its start is dealt.
    {"more_kinds_than_pairs", GameMode::ClassicEasy, 8, 30, 1, 2, 40, 60, 30, 0, 0, 0},
};

// GoogleTest builds the test names from this field, so it must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(TileDeal, TileDealCounts, ::testing::ValuesIn(kCounts),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TileDeal, ASeededDealReplaysExactly) {
  const Dealt a = deal(GameMode::Explosion, 84, 30, 1, 2, 40, 11);
  const Dealt b = deal(GameMode::Explosion, 84, 30, 1, 2, 40, 11);
  const Dealt c = deal(GameMode::Explosion, 84, 30, 1, 2, 40, 12);
  EXPECT_EQ(a.mixed, b.mixed);
  EXPECT_NE(a.mixed, c.mixed);
}

TEST(TileDeal, EveryChosenPictureIsDealtOncePerHalfAndTheRestAtRandom) {
  const Dealt d = deal(GameMode::ClassicEasy, 84, 30, 0, 0, 40);
  // 84 tiles make 42 pairs: the first 30 entries are kinds 0 to 29, and the other 12 must reuse
  // their pictures, or the set below would exceed 30.
  ASSERT_EQ(d.listHalf.size(), 42u);
  for (int k = 0; k < 30; ++k) EXPECT_EQ(d.listHalf[size_t(k)].ID, k);
  std::set<std::string> pictures;
  for (auto& e : d.listHalf) pictures.insert(e.sprite);
  EXPECT_EQ(pictures.size(), 30u) << "30 distinct pictures";
}

TEST(TileDeal, AbsurdCountsDoNotStallTheDeal) {
  const Dealt d = deal(GameMode::Explosion, 84, 30, 1'000'000'000, 1'000'000'000, 40);
  // The bound is 3 x 84 = 252 entries, however large the requested counts are.
  EXPECT_LE(d.listFull.size(), 3 * 84u);
  // With an empty pool there is nothing to deal, and the helper still passes the empty list to mix
  // for 84 tiles.
  const Dealt none = deal(GameMode::ClassicEasy, 84, 30, 0, 0, 0);
  EXPECT_TRUE(none.listFull.empty());
}

}  // namespace
