// Mode names: the QA driver's `mode NAME` and the level file both go through them.
#include "game/game_mode.h"

#include <gtest/gtest.h>

namespace {

using PairuGame::GameMode;

TEST(GameModeTest, EveryEnumeratorRoundTripsThroughItsName) {
  // The range is written out by hand, so a new enumerator is covered only once this bound is
  // raised.
  for (int v = 0; v <= 6; ++v) {
    const auto mode = static_cast<GameMode>(v);
    const auto parsed = PairuGame::parseGameMode(PairuGame::gameModeName(mode));
    ASSERT_TRUE(parsed.has_value()) << v;
    EXPECT_EQ(*parsed, mode) << PairuGame::gameModeName(mode);
  }
  EXPECT_EQ(PairuGame::parseGameMode("TimeChallenge"), GameMode::TimeChallenge);
  EXPECT_EQ(PairuGame::parseGameMode("NoMistake"), GameMode::NoMistake);
}

// Case, surrounding spaces, a mode's full display name and a bare number are all refused; parsing
// neither trims nor folds its input.
TEST(GameModeTest, OnlyTheExactNameParses) {
  for (const char* text :
       {"", "classiceasy", "CLASSICEASY", " Gravity", "Gravity ", "Arcade TimeChallenge", "7"})
    EXPECT_FALSE(PairuGame::parseGameMode(text).has_value()) << '"' << text << '"';
}

TEST(GameModeTest, AValueOutsideTheEnumerationHasNoName) {
  EXPECT_STREQ(PairuGame::gameModeName(static_cast<GameMode>(42)), "Unknown");
  // The placeholder name does not parse, so an out-of-range value written out as text cannot come
  // back as a mode.
  EXPECT_FALSE(PairuGame::parseGameMode("Unknown").has_value());
}

}  // namespace
