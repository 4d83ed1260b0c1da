// The stored-progress facade: key names, defaults, and the video flag's tie to the driver.
#include "game/global_value.h"

#include <gtest/gtest.h>

#include "game/game_manager.h"
#include "platform/headless/headless_host.h"

using namespace PairuGame;

namespace {

// No driver exists until makeDriver is called, which lets the tests cover the facade both inside
// and outside a play scene.
struct GlobalValueTest : ::testing::Test {
  engine::HeadlessHost host;
  engine::KvStore& store = host.store();

  // The video flag takes no mode argument: its key is built from the GameMode of this driver.
  GameManager& makeDriver(const std::string& mode) {
    auto& gm = host.engine().createObject("GameManager").addComponent<GameManager>();
    gm.GameMode = mode;
    return gm;
  }
};

}  // namespace

TEST_F(GlobalValueTest, AbsentKeysReadAsDefaults) {
  EXPECT_EQ(GlobalValue::Reach("Classic Easy"), 1);
  EXPECT_EQ(GlobalValue::HighScore("Classic Easy"), 0);
  EXPECT_EQ(GlobalValue::CurrentScore("Classic Easy"), 0);
  EXPECT_EQ(GlobalValue::HINT("Classic Easy"), 0);
  EXPECT_EQ(GlobalValue::SWAP("Classic Easy"), 0);
  // A getter that stored its default would make a fresh install look like one with saved progress.
  EXPECT_TRUE(store.entries().empty()) << "reading writes nothing";
}

TEST_F(GlobalValueTest, EveryWriteLandsAtOnceUnderNamePlusSuffix) {
  const std::string name = "Arcade TimeChallenge";
  GlobalValue::Reach(name, 3);
  GlobalValue::HighScore(name, 900);
  GlobalValue::CurrentScore(name, 120);
  GlobalValue::HINT(name, 4);
  GlobalValue::SWAP(name, 5);
  // The suffix follows the mode name with no separator, so "Arcade TimeChallenge" and "Reach" make
  // "Arcade TimeChallengeReach". Changing either part would orphan progress already stored.
  EXPECT_EQ(store.getInt("Arcade TimeChallengeReach"), 3);
  EXPECT_EQ(store.getInt("Arcade TimeChallengeHighScore"), 900);
  EXPECT_EQ(store.getInt("Arcade TimeChallengeCurrentScore"), 120);
  EXPECT_EQ(store.getInt("Arcade TimeChallengeHINT"), 4);
  EXPECT_EQ(store.getInt("Arcade TimeChallengeSWAP"), 5);
  // Nothing is cached: a change behind the facade's back is read back as it is.
  store.setInt("Arcade TimeChallengeReach", 7);
  EXPECT_EQ(GlobalValue::Reach(name), 7);
}

TEST_F(GlobalValueTest, ResetModeKeepsBestScoreAndStocks) {
  GlobalValue::Reach("M", 5);
  GlobalValue::CurrentScore("M", 300);
  GlobalValue::HighScore("M", 700);
  GlobalValue::HINT("M", 2);
  GlobalValue::SWAP("M", 3);
  GlobalValue::ResetMode("M");
  EXPECT_EQ(GlobalValue::Reach("M"), 1);
  EXPECT_EQ(GlobalValue::CurrentScore("M"), 0);
  // The record and the stocks are left out of the reset, which touches only the level and the
  // running score here.
  EXPECT_EQ(GlobalValue::HighScore("M"), 700);
  EXPECT_EQ(GlobalValue::HINT("M"), 2);
  EXPECT_EQ(GlobalValue::SWAP("M"), 3);
}

TEST_F(GlobalValueTest, LevelOneClearsTheVideoFlagOfTheDriversMode) {
  makeDriver("Classic Hard");
  GlobalValue::isWatchVideoAds(true);
  EXPECT_EQ(store.getInt("Classic HardisWatchVideoAds"), 1);
  EXPECT_TRUE(GlobalValue::isWatchVideoAds());

  // Moving to level 2 leaves the flag alone; only writing level 1, the start of a new run, clears
  // it.
  GlobalValue::Reach("Classic Hard", 2);
  EXPECT_TRUE(GlobalValue::isWatchVideoAds());
  GlobalValue::Reach("Classic Hard", 1);
  EXPECT_FALSE(GlobalValue::isWatchVideoAds());
  // The default of -1 tells a stored 0 from a missing key, so this shows that the flag was written
  // and not removed.
  EXPECT_EQ(store.getInt("Classic HardisWatchVideoAds", -1), 0);
}

TEST_F(GlobalValueTest, VideoFlagWithoutADriverNeverCrashes) {
  store.setInt("MisWatchVideoAds", 1);
  // The stored flag belongs to mode "M", but with no driver there is no mode name to look it up
  // by, so the answer is false.
  EXPECT_FALSE(GlobalValue::isWatchVideoAds());
  GlobalValue::isWatchVideoAds(true);
  EXPECT_FALSE(store.hasKey("isWatchVideoAds")) << "no key without a mode name";
  // A reset from outside a play scene clears the flag of the mode it resets.
  GlobalValue::ResetMode("M");
  // The reset knows the mode from its own argument, so it reaches this flag without a driver.
  EXPECT_EQ(store.getInt("MisWatchVideoAds", -1), 0);
}

TEST_F(GlobalValueTest, TwoModesKeepSeparateProgress) {
  GlobalValue::Reach("Classic Easy", 4);
  GlobalValue::Reach("Classic Medium", 9);
  EXPECT_EQ(GlobalValue::Reach("Classic Easy"), 4);
  EXPECT_EQ(GlobalValue::Reach("Classic Medium"), 9);
}
