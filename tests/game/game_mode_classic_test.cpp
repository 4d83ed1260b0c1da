// The mode object's start: the stored progress copied into the driver and the template of the
// level to play switched on.
#include "game/game_mode_classic.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/game_manager.h"
#include "platform/headless/headless_host.h"

using namespace PairuGame;

namespace {

// Each test writes the stored progress first and then calls start(), because the mode object reads
// the store while the scene starts up.
struct GameModeClassicTest : ::testing::Test {
  engine::HeadlessHost host;
  engine::Engine& e = host.engine();
  engine::KvStore& store = host.store();
  std::vector<engine::Object*> levels;
  // Read when the scene is built, so a test changes it before start().
  int levelCount = 5;

  /// A scene with a driver and one mode object of `levelCount` inactive templates.
  void SetUp() override {
    e.addScene("PlayP", [this](engine::Engine& eng) {
      eng.createObject("GameManager").addComponent<GameManager>();
      auto& modeObj = eng.createObject("_ClassicMedium");
      auto& mode = modeObj.addComponent<GameMode_Classic>();
      mode.GameModeName = "Classic Medium";
      mode.Message = "Bigger boards";
      // The builder runs on every load, and pointers from the previous scene must not stay in the
      // list.
      levels.clear();
      for (int i = 0; i < levelCount; ++i) {
        auto& level = eng.createObject("Level " + std::to_string(i + 1), &modeObj);
        // Templates begin switched off, so one found active later was switched on by the mode
        // object.
        level.setActive(false);
        mode.Levels.emplace_back(&level);
        levels.push_back(&level);
      }
    });
  }
  GameManager& start() {
    e.loadSceneNow("PlayP");
    e.advance(0.02);
    return *GameManager::Instance.get();
  }
  // Gives the active template's number counted from 1, or 0 when none is active, and fails the
  // test if a second one is on.
  int activeLevel() const {
    int found = 0;
    for (size_t i = 0; i < levels.size(); ++i)
      if (levels[i]->activeSelf()) {
        EXPECT_EQ(found, 0) << "one template at a time";
        found = static_cast<int>(i) + 1;
      }
    return found;
  }
};

}  // namespace

// With an empty store the level falls back to 1, and the stocks are the mode's own 9 hints and 15
// swaps rather than the 0 that absent keys would give.
TEST_F(GameModeClassicTest, FirstLaunchStartsAtLevelOneWithTheModesStocks) {
  GameManager& gm = start();
  EXPECT_EQ(gm.GameMode, "Classic Medium");
  EXPECT_EQ(gm.Message, "Bigger boards");
  EXPECT_EQ(gm.CurrentLevel, 1);
  EXPECT_EQ(gm.TotalLevel, 5);
  EXPECT_EQ(gm.Score, 0);
  EXPECT_EQ(gm.BestScore, 0);
  EXPECT_EQ(gm.HintLeft, 9);
  EXPECT_EQ(gm.SwapLeft, 15);
  EXPECT_EQ(activeLevel(), 1);
}

TEST_F(GameModeClassicTest, StoredStocksCountOnlyFromLevelTwo) {
  struct Case {
    int reach;
    bool stocksStored;
    int hint, swap;
  };
  // At level 1 the stored 2 and 3 are ignored in favour of 9 and 15. From level 2 on the store
  // decides, so at level 4 missing keys mean 0 and 0, not a fresh stock.
  for (Case c : {Case{1, true, 9, 15}, Case{4, false, 0, 0}, Case{4, true, 2, 3}}) {
    // Emptied for each case, since stocks stored by an earlier one would otherwise hide the
    // missing keys.
    store.deleteAll();
    store.setInt("Classic MediumReach", c.reach);
    store.setInt("Classic MediumCurrentScore", 140);
    store.setInt("Classic MediumHighScore", 600);
    if (c.stocksStored) {
      store.setInt("Classic MediumHINT", 2);
      store.setInt("Classic MediumSWAP", 3);
    }
    GameManager& gm = start();
    EXPECT_EQ(gm.CurrentLevel, c.reach);
    EXPECT_EQ(gm.Score, 140);
    EXPECT_EQ(gm.BestScore, 600);
    EXPECT_EQ(gm.HintLeft, c.hint) << "reach " << c.reach;
    EXPECT_EQ(gm.SwapLeft, c.swap) << "reach " << c.reach;
    EXPECT_EQ(activeLevel(), c.reach);
  }
}

TEST_F(GameModeClassicTest, AStoredLevelBeyondTheModePlaysTheLastTemplate) {
  store.setInt("Classic MediumReach", 12);
  GameManager& gm = start();
  // The driver keeps the stored number 12; only the choice of template is limited to the last of
  // the five.
  EXPECT_EQ(gm.CurrentLevel, 12);
  EXPECT_EQ(activeLevel(), 5);
}

TEST_F(GameModeClassicTest, ADamagedLevelBelowOneStartsTheModeOver) {
  store.setInt("Classic MediumReach", -3);
  store.setInt("Classic MediumHINT", 1);
  GameManager& gm = start();
  EXPECT_EQ(gm.CurrentLevel, 1);
  // The level is corrected before the stocks are chosen: as level 1 it gets the fresh 9 hints, and
  // the stored 1 is not used.
  EXPECT_EQ(gm.HintLeft, 9);
  EXPECT_EQ(activeLevel(), 1);
}

TEST_F(GameModeClassicTest, StoredStocksOutOfRangeAreBroughtBackIntoIt) {
  store.setInt("Classic MediumReach", 4);
  // A negative stock is raised to 0, and the largest int is cut to kMaxStock, so later counting
  // starts from a sensible number.
  store.setInt("Classic MediumHINT", -7);
  store.setInt("Classic MediumSWAP", 2147483647);
  GameManager& gm = start();
  EXPECT_EQ(gm.HintLeft, 0);
  EXPECT_EQ(gm.SwapLeft, GameManager::kMaxStock);
}

TEST_F(GameModeClassicTest, AModeWithoutLevelsSwitchesNothingOn) {
  // With no templates there is no last one to fall back on, so the limit on the level must not
  // lead to an index into the empty list.
  levelCount = 0;
  GameManager& gm = start();
  EXPECT_EQ(gm.TotalLevel, 0);
  EXPECT_EQ(activeLevel(), 0);
}
