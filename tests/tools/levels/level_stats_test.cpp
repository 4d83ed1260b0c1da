// What the plays of a level add up to, and the rules a mode's curve of clear rates keeps.
#include "tools/levels/level_stats.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace PairuGame;

// Adds up made-up plays into the figures of a level, then tests the rules for a mode's clear rates
// from level to level. play() makes a single play's figures for LevelStats::of, and curve() skips
// the plays and sets the number of clears directly for curveProblems. The last test pins down the
// margin within which two clear rates count as equal.
PlayFigures play(PlayEnd end, int stars, float timeUsed, float limit, int swaps = 0) {
  PlayFigures f;
  f.end = end;
  f.stars = stars;
  f.timeUsed = timeUsed;
  f.timeLimit = limit;
  f.swapsUsed = swaps;
  // A blocked end adds one dead board to those that swaps answered: blocked after two swaps makes
  // 3.
  f.deadBoards = swaps + (end == PlayEnd::Blocked);
  f.score = end == PlayEnd::Cleared ? 100 : 40;
  f.tiles = 16;
  return f;
}

TEST(LevelStats, SumsUpThePlaysOfALevel) {
  const LevelStats s =
      LevelStats::of("ClassicEasy", 3,
                     {play(PlayEnd::Cleared, 3, 30, 100), play(PlayEnd::Cleared, 2, 50, 100, 1),
                      play(PlayEnd::Blocked, 0, 20, 100, 2), play(PlayEnd::OutOfTime, 0, 100.5f, 100)});
  EXPECT_EQ(s.runs, 4);
  EXPECT_EQ(s.cleared, 2);
  EXPECT_EQ(s.blocked, 1);
  EXPECT_EQ(s.outOfTime, 1);
  EXPECT_DOUBLE_EQ(s.clearRate(), 0.5);
  ASSERT_TRUE(s.meanStars);
  EXPECT_DOUBLE_EQ(*s.meanStars, 2.5);  // over the cleared plays only
  EXPECT_EQ(s.worstStars, 2);
  // All four plays count: (0 + 1 + 2 + 0) / 4. The dead boards are (0 + 1 + 3 + 0) / 4 = 1.
  EXPECT_DOUBLE_EQ(s.swapsUsed, 0.75);
  EXPECT_DOUBLE_EQ(s.deadBoards, 1.0);
  EXPECT_DOUBLE_EQ(s.timeShare, (0.3 + 0.5 + 0.2 + 1.005) / 4);
  // A play out of time counts with its real share, 100.5 / 100, and is not cut off at 1.
  EXPECT_DOUBLE_EQ(s.worstShare, 1.005);
  // Plays that fail keep their score in the mean: (100 + 100 + 40 + 40) / 4.
  EXPECT_DOUBLE_EQ(s.score, 70);
  EXPECT_EQ(s.tiles, 16);

  const LevelStats none = LevelStats::of("ClassicEasy", 4, {play(PlayEnd::Blocked, 0, 10, 100)});
  // Without a cleared play there is no mean to take, so both star figures stay empty instead of
  // becoming 0.
  EXPECT_FALSE(none.meanStars);
  EXPECT_FALSE(none.worstStars);
}

/// A mode whose level n has clear rate rates[n - 1], measured over `runs` plays.
std::vector<LevelStats> curve(const std::vector<int>& cleared, int runs = 20) {
  std::vector<LevelStats> levels;
  for (size_t k = 0; k < cleared.size(); ++k) {
    LevelStats s;
    s.mode = "ClassicHard";
    s.level = int(k) + 1;
    s.runs = runs;
    s.cleared = cleared[k];
    levels.push_back(s);
  }
  return levels;
}

TEST(LevelStats, ACurveFallsGraduallyFromAFirstLevelAlwaysCleared) {
  // Small rises pass: level 7 is at 90 % after level 6's 85 %.
  EXPECT_TRUE(curveProblems(curve({20, 20, 19, 20, 18, 17, 18, 16, 12}), 9).empty());
  // The last third (levels 7 to 9 of 9) may fall below half.
  EXPECT_TRUE(curveProblems(curve({20, 20, 19, 18, 16, 14, 9, 8, 5}), 9).empty());

  // Level 5 is back at 100 % right after the 25 % of level 4 and is not reported; the rise is
  // reported at level 6.
  const auto problems = curveProblems(curve({19, 20, 20, 5, 20, 14, 13, 12, 11}), 9);
  ASSERT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);
  EXPECT_EQ(problems[0],
            "ClassicHard level 1: cleared in 19 of 20 plays; the first level should be cleared every time");
  EXPECT_EQ(problems[1],
            "ClassicHard level 4: clear rate 25 % is below 50 % before the last third (level 7 on)");
  EXPECT_EQ(problems[2].rfind("ClassicHard level 6: clear rate 70 % is above level 4's 25 % by more than", 0),
            0u)
      << problems[2];
}

TEST(LevelStats, TheNoiseIsTwoStandardErrorsOfTheDifferenceAndAtLeastOnePlay) {
  EXPECT_NEAR(clearRateNoise(0.5, 0.5, 20), 2 * std::sqrt(2 * 0.25 / 20), 1e-12);
  // At a rate of 1 the standard error is 0, so the floor of one play applies: 1 / 20 = 0.05.
  EXPECT_DOUBLE_EQ(clearRateNoise(1, 1, 20), 0.05);
  EXPECT_LT(clearRateNoise(0.8, 0.8, 200), clearRateNoise(0.8, 0.8, 20));
}

}  // namespace
