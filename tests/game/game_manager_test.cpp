// The game driver: states and observers, the play clock, scoring, and what each way out of a
// level stores and loads.
#include "game/game_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/floating_text.h"
#include "game/global_value.h"
#include "game/i_listener.h"
#include "platform/headless/headless_host.h"
#include "platform/label.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "tests/platform/store_test_support.h"

using namespace PairuGame;
using State = GameManager::GameState;

namespace {

// Notes each callback by name in order of arrival, so a test can compare how many came as well as
// their sequence. It is a component because it has to sit on an object in the scene, where the
// driver finds its listeners.
struct ListenerProbe : engine::Component, IListener {
  std::vector<std::string> calls;
  void IPlay() override { calls.push_back("IPlay"); }
  void ISuccess() override { calls.push_back("ISuccess"); }
  void IPause() override { calls.push_back("IPause"); }
  void IUnPause() override { calls.push_back("IUnPause"); }
  void IGameOver() override { calls.push_back("IGameOver"); }
};

// Plays through a real scene load, so the driver is built and ticked by the engine as in the game.
// Members are initialised in declaration order, so the host has to stay above the two references
// bound to it.
struct GameManagerTest : ::testing::Test {
  // The store handed over here is the recorder that saves() casts back to; with another store type
  // that dynamic_cast would throw.
  engine::HeadlessHost host{std::make_unique<engine::test_support::SaveRecorder>()};
  engine::Engine& e = host.engine();
  engine::KvStore& store = host.store();
  GameManager* gm = nullptr;
  ListenerProbe* probe = nullptr;
  std::vector<std::string> floating;
  std::vector<std::string> log;
  int sink = 0;

  // The log sink and the observer go in before the scene loads, so that output from the load
  // itself is captured too.
  void SetUp() override {
    sink = engine::Log::addSink([this](bool, const std::string& line) { log.push_back(line); });
    GameManager::floatingTextObserver = [this](const std::string& t) { floating.push_back(t); };
    // The builder runs again on every load of the scene. It refreshes probe, but gm is set only
    // once below, so a test that reloads must fetch the driver from GameManager::Instance.
    e.addScene("PlayP", [this](engine::Engine& eng) {
      auto& driver = eng.createObject("GameManager").addComponent<GameManager>();
      driver.GameMode = "Classic Easy";
      driver.CurrentLevel = 3;
      driver.TotalLevel = 10;
      // A template is a name plus a function that builds the object. The FloatingText component
      // gets a pointer to its label here, which the text test reads back.
      driver.FloatingText = {"FloatingText", [](engine::Object& o) {
                               o.addComponent<engine::RectTransform>();
                               auto& label = o.addComponent<engine::Label>();
                               o.addComponent<FloatingText>().floatingText = &label;
                             }};
      probe = &eng.createObject("Listener").addComponent<ListenerProbe>();
    });
    e.addScene("HomeP", [](engine::Engine&) {});
    e.loadSceneNow("PlayP");
    e.advance(0.02);
    gm = GameManager::Instance.get();
    ASSERT_NE(gm, nullptr);
  }
  // Both callbacks capture this fixture but are registered outside it, so left in place they would
  // call into a destroyed object during the next test.
  void TearDown() override {
    GameManager::floatingTextObserver = nullptr;
    engine::Log::removeSink(sink);
  }
  engine::test_support::SaveRecorder& saves() {
    return dynamic_cast<engine::test_support::SaveRecorder&>(host.store());
  }
  /// One joined pair as the tiles score it: two cleared tiles, then the combo rises.
  void joinPair() {
    // Each call is worth 5 * (Combo + 1) points, and an absent text shows that number. Both calls
    // come before the combo rises, so the two tiles of a pair score alike.
    gm->ShowFloatingText(std::nullopt, {0, 0}, engine::Color::yellow());
    gm->ShowFloatingText(std::nullopt, {1, 0}, engine::Color::yellow());
    gm->Combo += 1;
  }
};

}  // namespace

TEST_F(GameManagerTest, CreationDrawsTheBoxStyleAndUnboundsTheFrameRate) {
  ASSERT_TRUE(store.hasKey("Box"));
  EXPECT_GE(store.getInt("Box"), 0);
  EXPECT_LE(store.getInt("Box"), 4);
  // The stored index is the one the driver uses, and the two checks above hold it to 0..4.
  EXPECT_EQ(store.getInt("Box"), gm->randomBox());
  EXPECT_EQ(host.device().vSyncCount, 0);
  EXPECT_EQ(host.device().targetFrameRate, 999);
  EXPECT_EQ(gm->State, State::Menu);
  EXPECT_EQ(gm->Combo, 0);
}

TEST_F(GameManagerTest, StartGameNotifiesEachListenerOnceAndRunsTheClock) {
  EXPECT_FALSE(gm->isPlaying);
  e.advance(1);
  EXPECT_EQ(gm->time, 0) << "the clock waits for play";
  gm->StartGame();
  // A second start adds exactly one more IPlay. If listeners were collected twice without
  // clearing, the probe would hear three.
  gm->StartGame();
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"IPlay", "IPlay"}));
  EXPECT_EQ(gm->State, State::Playing);
  EXPECT_TRUE(gm->isPlaying);
  e.advance(1);
  EXPECT_NEAR(gm->time, 1, 1e-4);
}

TEST_F(GameManagerTest, NotificationsBeforeTheFirstStartReachNobody) {
  // The probe is already in the scene, yet hears nothing: listeners are gathered by StartGame, so
  // events sent earlier have no one to go to.
  gm->Success();
  gm->Pause();
  gm->OutOfTime();
  EXPECT_TRUE(probe->calls.empty());
}

TEST_F(GameManagerTest, EachPairIsWorthTenTimesComboPlusOne) {
  struct Case {
    int combo;
    int points;
    const char* text;
  };
  // With combo 3 each tile gives 5 * (3 + 1) = 20, shown as "+20", and the pair gives 40. The text
  // is the points of one tile, not of the pair.
  for (Case c : {Case{0, 10, "+5"}, Case{1, 20, "+10"}, Case{3, 40, "+20"}}) {
    // Score and combo are set afresh for each case because joinPair changes both.
    gm->Score = 0;
    gm->Combo = c.combo;
    floating.clear();
    joinPair();
    EXPECT_EQ(gm->Score, c.points) << "combo " << c.combo;
    EXPECT_EQ(floating, (std::vector<std::string>{c.text, c.text}));
  }
}

TEST_F(GameManagerTest, FloatingTextShowsTheGivenTextInItsColour) {
  gm->ShowFloatingText("Bonus", {2, 3}, engine::Color::white());
  auto texts = e.findAll<FloatingText>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->floatingText->text, "Bonus");
  EXPECT_FLOAT_EQ(texts[0]->object().position().x, 2);
  EXPECT_FLOAT_EQ(texts[0]->object().position().y, 3);
  // One call at combo 0 adds 5 * (0 + 1) = 5, even though the caller supplied its own text.
  EXPECT_EQ(gm->Score, 5) << "points are scored whatever the text says";
  e.advance(0.1);
  EXPECT_FLOAT_EQ(texts[0]->object().position().x, 2) << "the layout leaves the text where it was put";
  EXPECT_GT(texts[0]->object().position().y, 3) << "and it drifts up";
  EXPECT_LT(texts[0]->object().position().y, 3.5f);
}

TEST_F(GameManagerTest, ScoreSaturatesInsteadOfWrapping) {
  // Only 3 points of room are left, so the first tile's 5 already hits the ceiling and the second
  // must stay there.
  gm->Score = std::numeric_limits<int>::max() - 3;
  gm->Combo = 0;
  joinPair();
  EXPECT_EQ(gm->Score, std::numeric_limits<int>::max());
  // Here the points themselves, 5 * (Combo + 1), exceed an int before they are added, so the
  // product needs care as well as the sum. The value stops one short of the maximum so that
  // joinPair can still raise the combo without overflow.
  gm->Combo = std::numeric_limits<int>::max() - 1;
  joinPair();
  EXPECT_EQ(gm->Score, std::numeric_limits<int>::max());
  // The lower end is held in the same way: a negative amount cannot wrap the minimum round to a
  // large positive score.
  EXPECT_EQ(GameManager::addScore(std::numeric_limits<int>::min(), -1), std::numeric_limits<int>::min());
}

TEST_F(GameManagerTest, BestScoreFollowsTheScoreOnTheNextTickInAnyState) {
  gm->BestScore = 50;
  gm->Score = 80;
  // GameOver is chosen to show that the update of the best score does not depend on a running
  // level.
  gm->State = State::GameOver;
  // Assigning Score does not touch BestScore by itself; the copy happens in the tick that follows,
  // so code reading it earlier sees the old best.
  EXPECT_EQ(gm->BestScore, 50);
  e.advance(0.02);
  EXPECT_EQ(gm->BestScore, 80);
}

TEST_F(GameManagerTest, SuccessKeepsTheClockFlagAndTellsListeners) {
  gm->StartGame();
  gm->Success();
  EXPECT_EQ(gm->State, State::GameSuccess);
  // Success changes the state but leaves isPlaying set, so code that needs a finished level must
  // look at State rather than at this flag.
  EXPECT_TRUE(gm->isPlaying);
  EXPECT_EQ(probe->calls.back(), "ISuccess");
}

TEST_F(GameManagerTest, CantLinkWithASwapLeftOnlyOffersTheSwap) {
  gm->StartGame();
  // A single remaining swap is enough to keep the level alive, so the state, the clock flag and
  // the stored progress all stay as they were.
  gm->SwapLeft = 1;
  gm->CantLink();
  EXPECT_EQ(gm->State, State::Playing);
  EXPECT_TRUE(gm->isPlaying);
  EXPECT_FALSE(store.hasKey("Classic EasyReach"));
  EXPECT_FALSE(store.hasKey("Classic EasyCurrentScore"));
}

TEST_F(GameManagerTest, CantLinkWithoutSwapsEndsTheGameAndResetsTheMode) {
  // Values differing from the reset ones are stored first, so that the checks below can tell a key
  // that was reset from one that was left alone.
  store.setInt("Classic EasyReach", 3);
  store.setInt("Classic EasyCurrentScore", 250);
  store.setInt("Classic EasyHighScore", 400);
  gm->StartGame();
  gm->SwapLeft = 0;
  gm->CantLink();
  EXPECT_EQ(gm->State, State::GameOver);
  EXPECT_FALSE(gm->isPlaying);
  EXPECT_EQ(probe->calls.back(), "IGameOver");
  EXPECT_EQ(store.getInt("Classic EasyReach"), 1);
  EXPECT_EQ(store.getInt("Classic EasyCurrentScore"), 0);
  // Only the level and the running score go back to their start; the best score of the mode
  // outlives a lost game.
  EXPECT_EQ(store.getInt("Classic EasyHighScore"), 400);
}

TEST_F(GameManagerTest, ALateCantLinkAfterTheLevelEndedChangesNothing) {
  store.setInt("Classic EasyReach", 3);
  store.setInt("Classic EasyCurrentScore", 250);
  gm->StartGame();
  // No swaps are left, so CantLink would normally end the game and reset the mode. That it does
  // nothing here is due to the level having ended already.
  gm->SwapLeft = 0;
  gm->OutOfTime();
  size_t calls = probe->calls.size();
  gm->CantLink();
  EXPECT_EQ(probe->calls.size(), calls);
  // A second pass through game over would have put this back to 1 and the score to 0.
  EXPECT_EQ(store.getInt("Classic EasyReach"), 3);
  EXPECT_EQ(store.getInt("Classic EasyCurrentScore"), 250);
}

TEST_F(GameManagerTest, OutOfTimeEndsTheGameButKeepsStoredProgress) {
  store.setInt("Classic EasyReach", 3);
  store.setInt("Classic EasyCurrentScore", 250);
  gm->StartGame();
  gm->OutOfTime();
  EXPECT_EQ(gm->State, State::GameOver);
  EXPECT_FALSE(gm->isPlaying);
  EXPECT_EQ(probe->calls.back(), "IGameOver");
  // Running out of time ends the level without resetting the mode, unlike CantLink without swaps,
  // so the player can come back to level 3 with 250 points.
  EXPECT_EQ(store.getInt("Classic EasyReach"), 3);
  EXPECT_EQ(store.getInt("Classic EasyCurrentScore"), 250);
}

TEST_F(GameManagerTest, PauseAndUnPauseOnlyChangeTheState) {
  gm->StartGame();
  gm->Pause();
  EXPECT_EQ(gm->State, State::Pause);
  EXPECT_TRUE(gm->isPlaying) << "the panel controller stops the clock, not the driver";
  gm->UnPause();
  EXPECT_EQ(gm->State, State::Playing);
  // Resuming is announced as IUnPause and not as another IPlay, so listeners can keep their
  // start-of-level work apart from resuming.
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"IPlay", "IPause", "IUnPause"}));
}

TEST_F(GameManagerTest, SaveLevelBelowTheLastStoresTheNextLevel) {
  gm->CurrentLevel = 3;
  gm->TotalLevel = 10;
  gm->Score = 120;
  // The best equals the score, as it does after a tick with a new record, and that is enough for
  // the high score to be written.
  gm->BestScore = 120;
  gm->HintLeft = 4;
  gm->SwapLeft = 6;
  gm->SaveLevel();
  // Level 3 is below the last level 10, so the stored level is 3 + 1 = 4.
  EXPECT_EQ(store.getInt("Classic EasyReach"), 4);
  EXPECT_EQ(store.getInt("Classic EasyCurrentScore"), 120);
  EXPECT_EQ(store.getInt("Classic EasyHighScore"), 120);
  EXPECT_EQ(store.getInt("Classic EasyHINT"), 4);
  EXPECT_EQ(store.getInt("Classic EasySWAP"), 6);
}

TEST_F(GameManagerTest, SaveLevelAtTheLastLevelStartsOverAndKeepsTheScore) {
  // At the last level there is no next one, so level 1 is stored instead of 11, while the score of
  // 90 carries over.
  gm->CurrentLevel = 10;
  gm->TotalLevel = 10;
  gm->Score = 90;
  gm->BestScore = 500;
  gm->SaveLevel();
  EXPECT_EQ(store.getInt("Classic EasyReach"), 1);
  EXPECT_EQ(store.getInt("Classic EasyCurrentScore"), 90);
  EXPECT_FALSE(store.hasKey("Classic EasyHighScore")) << "a lower score leaves the best alone";
  EXPECT_NE(std::find(log.begin(), log.end(), "Complete this Mode"), log.end());
}

TEST_F(GameManagerTest, HomeSavesProgressOnlyAfterASuccess) {
  gm->HintLeft = 2;
  gm->SwapLeft = 1;
  // Leaving from a pause stores the hints and swaps but no level, since this one has not been won.
  gm->State = State::Pause;
  gm->Home();
  EXPECT_FALSE(store.hasKey("Classic EasyReach"));
  EXPECT_EQ(store.getInt("Classic EasyHINT"), 2);
  EXPECT_EQ(store.getInt("Classic EasySWAP"), 1);

  gm->State = State::GameSuccess;
  gm->Home();
  // After a success the same call also saves progress: level 3 becomes 4.
  EXPECT_EQ(store.getInt("Classic EasyReach"), 4);
}

TEST_F(GameManagerTest, RestartStoresStocksButNotTheScore) {
  gm->Score = 300;
  gm->HintLeft = 5;
  gm->SwapLeft = 7;
  gm->Restart();
  // The points of the abandoned attempt are not written, so they cannot be carried into the next
  // one; used hints and swaps do stay used.
  EXPECT_FALSE(store.hasKey("Classic EasyCurrentScore"));
  EXPECT_EQ(store.getInt("Classic EasyHINT"), 5);
  EXPECT_EQ(store.getInt("Classic EasySWAP"), 7);
}

TEST_F(GameManagerTest, WaysOutLoadTheirSceneFiveSecondsLater) {
  struct Case {
    void (GameManager::*way)();
    const char* scene;
  };
  for (Case c : {Case{&GameManager::Home, "HomeP"}, Case{&GameManager::Restart, "PlayP"},
                 Case{&GameManager::Next, "PlayP"}}) {
    e.loadSceneNow("PlayP");
    e.advance(0.02);
    // Drops requests left from the loads so far, so that the list read below holds only what this
    // way out asks for.
    e.takeLoadRequests();
    (GameManager::Instance.get()->*c.way)();
    // The two advances bracket the five-second delay: nothing at 4.9 seconds, the request by 5.1.
    e.advance(4.9);
    EXPECT_TRUE(e.takeLoadRequests().empty()) << c.scene;
    EXPECT_EQ(e.activeSceneName(), "PlayP");
    e.advance(0.2);
    // Restart and Next lead back to the scene already active, so its name alone could not show
    // that a load was asked for; the request list can.
    EXPECT_EQ(e.takeLoadRequests(), std::vector<std::string>{c.scene});
    // Emptying the request list does not cancel the load, which still takes effect in this further
    // advance.
    e.advance(0.1);
    EXPECT_EQ(e.activeSceneName(), c.scene);
  }
}

// A crash between two writes of one save must not leave, say, the next level beside the
// score of the last one: each way out writes its keys as one step.
TEST_F(GameManagerTest, EachSaveIsOneStep) {
  struct Case {
    const char* name;
    void (*act)(GameManager&);
  };
  const Case cases[] = {
      {"Next", [](GameManager& g) { g.Next(); }},
      {"Home after a success",
       [](GameManager& g) {
         g.Success();
         g.Home();
       }},
      {"Home", [](GameManager& g) { g.Home(); }},
      {"Restart", [](GameManager& g) { g.Restart(); }},
      {"SaveLevel at the last level",
       [](GameManager& g) {
         g.CurrentLevel = g.TotalLevel;
         g.SaveLevel();
       }},
      {"game over",
       [](GameManager& g) {
         g.SwapLeft = 0;
         g.CantLink();
       }},
      {"DeleteAll", [](GameManager& g) { g.DeleteAll(); }},
  };
  for (const Case& c : cases) {
    e.loadSceneNow("PlayP");
    e.advance(0.02);
    // Counting starts after the load, because creating the driver writes to the store as well, for
    // instance the box style.
    saves().clearCounts();
    c.act(*GameManager::Instance.get());
    // At least two writes make the batch check meaningful; a way out that wrote a single key would
    // pass it without proving anything.
    EXPECT_GE(saves().writes(), 2) << c.name;
    EXPECT_EQ(saves().batches(), 1) << c.name;
    EXPECT_EQ(saves().looseWrites(), 0) << c.name;
  }
}

TEST_F(GameManagerTest, DeleteAllClearsTheStoreThenStoresTheStocks) {
  store.setInt("Classic EasyReach", 6);
  store.setString("Screen", "Portrait");
  gm->HintLeft = 1;
  gm->SwapLeft = 2;
  gm->DeleteAll();
  auto entries = store.entries();
  // Two entries in all means that the box style written at creation is gone too, along with the
  // progress and the screen setting.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(store.getInt("Classic EasyHINT"), 1);
  EXPECT_EQ(store.getInt("Classic EasySWAP"), 2);
}

TEST_F(GameManagerTest, AClearedLevelIsStoredWhenTheGameGoesToTheBackground) {
  // As Next would store it; a level still in play stores nothing, and a later Next stores
  // the same once more.
  gm->State = State::Playing;
  e.setApplicationPaused(true);
  // Coming back to the foreground lets the second pause below be a new change of state.
  e.setApplicationPaused(false);
  EXPECT_FALSE(store.hasKey("Classic EasyReach")) << "nothing is won yet";
  gm->State = State::GameSuccess;
  gm->Score = 70;
  gm->HintLeft = 3;
  e.setApplicationPaused(true);
  EXPECT_EQ(store.getInt("Classic EasyReach"), 4);
  EXPECT_EQ(store.getInt("Classic EasyCurrentScore"), 70);
  EXPECT_EQ(store.getInt("Classic EasyHINT"), 3);
  gm->Next();
  // CurrentLevel is still 3 after the save in the background, so Next stores 4 again and does not
  // skip ahead to 5.
  EXPECT_EQ(store.getInt("Classic EasyReach"), 4);
}

TEST_F(GameManagerTest, AClearedLevelIsStoredWhenTheGameQuits) {
  gm->State = State::GameSuccess;
  gm->Score = 70;
  // Quitting saves a won level by itself, with no call to Next or Home before it.
  e.applicationQuit();
  EXPECT_EQ(store.getInt("Classic EasyReach"), 4);
  EXPECT_EQ(store.getInt("Classic EasyCurrentScore"), 70);
}
