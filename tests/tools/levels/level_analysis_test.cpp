// Plays of levels for the designer's analysis: what one play measures, and that many plays
// spread over worker processes give the same figures as one after another.
#include "tools/levels/level_analysis.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "board/level_content.h"
#include "game/game_content.h"
#include "tests/test_support.h"

namespace {

using namespace PairuGame;

/// Every mode with 4 x 4 levels and one swap in stock: level 1 of 4 kinds with a clock of
/// 90 s (in TimeChallenge 10 s for each tile), level 2 the same with 3 s, level 3 of 8 kinds
/// that fall down.
class TinyContent : public ::testing::Test {
 protected:
  // Builds the levels in memory, writes them to a file and points the game's content at it, so the
  // figures expected below depend on these numbers and not on the levels the game comes with.
  void SetUp() override {
    const std::pair<const char*, const char*> objects[] = {
        {"_ClassicEasy", "ClassicEasy"},  {"_ClassicMedium", "ClassicMedium"},
        {"_ClassicHard", "ClassicHard"},  {"ArcadeNoMistake", "NoMistake"},
        {"ArcadeExplosion", "Explosion"}, {"ArcadeTimeChallenge", "TimeChallenge"}};
    nlohmann::json doc;
    // Eight pictures, because the falling level asks for eight kinds.
    doc["picturePool"] = {"tile_00", "tile_01", "tile_02", "tile_03",
                          "tile_04", "tile_05", "tile_06", "tile_07"};
    for (auto [object, mode] : objects) {
      nlohmann::json level = {{"Mode", mode},
                              {"rowItems", 4},
                              {"columnItem", 4},
                              {"sizeOfItem", 150},
                              {"maxTypeOfItems", 4},
                              {"_ArcadeGravityDirection", "None"},
                              {"ArcadeExplosionItemsLockedCouple", 0}};
      // The order of the copies matters: this one is taken before the clock is set and gets its
      // own 3 s, while `falling` is copied afterwards and keeps the 90 s or 10 s.
      nlohmann::json quick = level;
      level["timer"] = std::string(mode) == "TimeChallenge" ? 10 : 90;
      quick["timer"] = 3;
      // Eight kinds of two tiles that fall: a board that blocks now and then.
      nlohmann::json falling = level;
      falling["maxTypeOfItems"] = 8;
      falling["_ArcadeGravityDirection"] = "Down";
      falling["itemSprites"] = nlohmann::json::array();
      const std::string name = std::string(mode) == "TimeChallenge" ? "Arcade TimeChallenge" : mode;
      // The key is the name that play() passes as `modeObject`, and the order in "Levels" gives
      // the numbers: level 1 is `level`, 2 is `quick`, 3 is `falling`.
      doc["modes"][object] = {
          {"GameModeName", name}, {"Hint", 2}, {"Swap", 1}, {"Levels", {level, quick, falling}}};
    }
    const std::string path = dir_.file("tiny.json");
    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // useFile reads it.
    std::ofstream(path) << doc.dump();
    ASSERT_TRUE(GameContent::useFile(path).empty());
  }
  // The content is set through static calls and outlives the fixture, so without the reset later
  // tests would go on with these tiny levels after their file is gone.
  void TearDown() override { GameContent::reset(); }

 private:
  engine::test_support::TempDir dir_;
};

// Plays one level from start to end. A stock of swaps goes into the setup only when the caller
// names one; otherwise the field stays empty.
PlayFigures play(const std::string& modeObject, int level, uint32_t seed, std::optional<int> swaps = {}) {
  LevelPlaythrough::Setup setup;
  setup.modeObject = modeObject;
  setup.level = level;
  setup.seed = seed;
  setup.swaps = swaps;
  return LevelPlaythrough::play(setup);
}

using LevelPlaythroughTest = TinyContent;

TEST_F(LevelPlaythroughTest, MeasuresAClearedLevel) {
  const PlayFigures f = play("_ClassicEasy", 1, 5);
  EXPECT_EQ(f.end, PlayEnd::Cleared);
  EXPECT_EQ(f.tiles, 16);
  EXPECT_GE(f.stars, 1);
  EXPECT_GE(f.score, 16 * 5 + 70);  // 8 pairs, the combo growing
  EXPECT_FLOAT_EQ(f.timeLimit, 90);
  // Eight pairs of two taps each, half a second apart.
  EXPECT_GE(f.timeUsed, 7.5f);
  // Sixteen taps have fifteen gaps of half a second between them, which makes the 7.5 s above the
  // least a clear can take; this upper bound is a loose one.
  EXPECT_LT(f.timeUsed, 20.f);
  EXPECT_EQ(f.hintsBought, 0);
  // The level was cleared, so each dead board on the way must have been answered by a reshuffle,
  // bought or free.
  EXPECT_EQ(f.deadBoards, f.swapsUsed + f.freeReshuffles);
  EXPECT_GE(f.plans, 1);
}

TEST_F(LevelPlaythroughTest, AClockTooShortEndsThePlayOutOfTime) {
  // Eight pairs need at least 7.5 s at this pace, so a 3 s clock runs out whatever the seed deals.
  const PlayFigures f = play("_ClassicEasy", 2, 5);
  EXPECT_EQ(f.end, PlayEnd::OutOfTime);
  EXPECT_EQ(f.stars, 0);
  EXPECT_GT(f.timeUsed, f.timeLimit);
  // The play stops soon after the limit is passed, so the excess stays under a second.
  EXPECT_LT(f.timeUsed, f.timeLimit + 1);
}

TEST_F(LevelPlaythroughTest, InTimeChallengeTheTimeUsedIsTheLongestWaitForAClear) {
  const PlayFigures f = play("ArcadeTimeChallenge", 1, 5);
  EXPECT_EQ(f.end, PlayEnd::Cleared);
  // The two times part here: the longest single wait stays under 3 s although the whole play lasts
  // more than 7 s.
  EXPECT_LT(f.timeUsed, 3.f);
  EXPECT_GT(f.playTime, 7.f);
}

TEST_F(LevelPlaythroughTest, EveryDeadBoardCostsAReshuffleOrTheLevel) {
  int dead = 0, bought = 0, blocked = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed)
    for (int swaps : {0, 1}) {
      const PlayFigures f = play("_ClassicEasy", 3, seed, swaps);
      ASSERT_NE(f.end, PlayEnd::Unfinished) << seed;
      // A play that ends blocked has one dead board that no reshuffle answered, and the comparison
      // adds it as 1: one swap used and then blocked makes two dead boards.
      EXPECT_EQ(f.deadBoards, f.swapsUsed + f.freeReshuffles + (f.end == PlayEnd::Blocked)) << seed;
      EXPECT_LE(f.swapsUsed, swaps) << seed;
      dead += f.deadBoards;
      bought += f.swapsUsed;
      blocked += f.end == PlayEnd::Blocked;
    }
  // With no dead board at all the sum above would hold as 0 = 0, so these totals make sure that
  // the 24 plays reach both outcomes.
  EXPECT_GT(dead, 0) << "eight falling kinds on sixteen cells block some boards";
  EXPECT_GT(bought, 0);
  EXPECT_GT(blocked, 0) << "without a swap, a blocked board ends the level";
}

TEST_F(LevelPlaythroughTest, AModeOrLevelTheContentLacksIsAnUnfinishedPlay) {
  // The fixture has three levels to a mode, so 4 is one past the end.
  EXPECT_EQ(play("_ClassicEasy", 4, 1).end, PlayEnd::Unfinished);
  EXPECT_EQ(play("_NoSuchMode", 1, 1).end, PlayEnd::Unfinished);
}

using LevelAnalysisTest = TinyContent;

TEST_F(LevelAnalysisTest, WorkerProcessesGiveTheFiguresOfPlaysMadeOneAfterAnother) {
  std::vector<LevelAnalysis::Job> jobs;
  // Odd seeds play ClassicEasy and even ones Explosion; seeds 3 and 6 take level 2 with its short
  // clock, so the jobs differ in mode, level and outcome.
  for (uint32_t seed = 1; seed <= 6; ++seed)
    jobs.push_back({seed % 2 ? "_ClassicEasy" : "ArcadeExplosion", 1 + int(seed % 3 == 0), seed});
  std::string error;
  size_t lastDone = 0;
  const auto alone = LevelAnalysis::run(jobs, 1, {}, {}, error);
  const auto spread = LevelAnalysis::run(
      jobs, 3, {}, [&](size_t done, size_t) { lastDone = done; }, error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_EQ(alone.size(), jobs.size());
  ASSERT_EQ(spread.size(), jobs.size());
  // The last report must count all six jobs as done.
  EXPECT_EQ(lastDone, jobs.size());
  // Results are compared by index, so they must come back in the order of the jobs, whichever
  // worker finishes first.
  for (size_t k = 0; k < jobs.size(); ++k) {
    EXPECT_EQ(alone[k].end, spread[k].end) << k;
    EXPECT_EQ(alone[k].score, spread[k].score) << k;
    EXPECT_EQ(alone[k].deadBoards, spread[k].deadBoards) << k;
    EXPECT_FLOAT_EQ(alone[k].timeUsed, spread[k].timeUsed) << k;
  }
}

}  // namespace
