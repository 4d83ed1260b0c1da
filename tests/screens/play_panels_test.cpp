// The play scene's panels as built: every panel's buttons lead where a player expects, the
// HUD stays on screen in both orientations, and the panel groups the board's aspect rule
// moves can be found while their panels are hidden.
#include "screens/play_panels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/game_mode.h"
#include "platform/button.h"
#include "rewards/video_reward_controller.h"
#include "screens/pause_menu.h"
#include "tests/screens/play_panels_fixture.h"

using namespace PairuGame;
using State = GameManager::GameState;

namespace {

// Adds clicking by name to the shared fixture. Being a struct, it leaves its members open to the
// lambdas in the tables below, which receive the running test as an argument.
struct PlayPanelsTest : PairuGame::testing::PlayPanelsFixture {
  /// Clicks the shown button named `name` inside `panel`; false when there is none.
  bool click(const engine::Ref<engine::Object>& panel, const std::string& name) {
    // A missing object or a missing Button carries a null down to the return, so a wrong name
    // shows up as a failed expectation and not as a crash.
    engine::Object* o = panel ? panel->findInSubtree(name) : nullptr;
    auto* button = o ? o->getComponent<engine::Button>() : nullptr;
    return button && button->click();
  }
};

}  // namespace

TEST_F(PlayPanelsTest, EveryPanelHasItsWaysOut) {
  // One way out of one panel: open brings the panel up on a running level, panel says which field
  // of the manager holds it, button is the object to click, and left tells whether the click had
  // its effect.
  struct Case {
    const char* what;
    std::function<void(PlayPanelsTest&)> open;
    engine::Ref<engine::Object> MenuManager::*panel;
    const char* button;
    std::function<bool(PlayPanelsTest&)> left;
  };
  // Shared by the rows that leave the scene. It looks for the overlay, which must be up as soon as
  // the button is clicked, so no row waits for the load itself.
  auto loading = [](PlayPanelsTest& t) { return shown(t.menu->Loading); };
  auto success = [](PlayPanelsTest& t) {
    t.gm->Success();
    // Longer than the delay of the end-of-level panels, which are up by 1.84 seconds.
    t.e.advance(1.9);
  };
  auto win = [](PlayPanelsTest& t) {
    // Makes this the last level, 10 of 10, so that the same Success() opens the mode-complete
    // panel.
    t.gm->CurrentLevel = t.gm->TotalLevel;
    t.gm->Success();
    t.e.advance(1.9);
  };
  auto outOfTime = [](PlayPanelsTest& t) {
    t.gm->OutOfTime();
    t.e.advance(1.9);
  };
  auto outOfSwaps = [](PlayPanelsTest& t) {
    // The swap count chooses the panel: CantLink() with 0 ends the level and its panel comes after
    // the delay, while the 2 set in the next lambda brings the swap offer at once.
    t.gm->SwapLeft = 0;
    t.gm->CantLink();
    t.e.advance(1.9);
  };
  auto cantLink = [](PlayPanelsTest& t) {
    t.gm->SwapLeft = 2;
    t.gm->CantLink();
  };
  auto pause = [](PlayPanelsTest& t) { t.menu->Pause(); };
  // Asking for a hint with none left opens the offer; noSwaps does the same with swaps.
  auto noHints = [](PlayPanelsTest& t) {
    t.gm->HintLeft = 0;
    t.hud->Hint();
  };
  auto noSwaps = [](PlayPanelsTest& t) {
    t.gm->SwapLeft = 0;
    t.hud->Swap();
  };
  const Case cases[] = {
      {"success next", success, &MenuManager::GUI_Success, "NEXT", loading},
      {"success home", success, &MenuManager::GUI_Success, "HOME", loading},
      {"mode complete home", win, &MenuManager::GUI_WIN, "HOME", loading},
      {"mode complete restart", win, &MenuManager::GUI_WIN, "RESTART", loading},
      {"out of time restart", outOfTime, &MenuManager::GUI_ShowRunOutOfTime, "RESTART", loading},
      {"out of time home", outOfTime, &MenuManager::GUI_ShowRunOutOfTime, "HOME", loading},
      {"out of swaps restart", outOfSwaps, &MenuManager::GUI_OutOfSwap, "RESTART", loading},
      {"out of swaps home", outOfSwaps, &MenuManager::GUI_OutOfSwap, "HOME", loading},
      {"no more links swap", cantLink, &MenuManager::GUI_CantLinkItems, "SWAP",
       [](PlayPanelsTest& t) { return !shown(t.menu->GUI_CantLinkItems) && t.gm->SwapLeft == 1; }},
      {"no more links home", cantLink, &MenuManager::GUI_CantLinkItems, "HOME", loading},
      {"pause resume", pause, &MenuManager::GUI_Pause, "Resume",
       [](PlayPanelsTest& t) { return !shown(t.menu->GUI_Pause) && t.gm->State == State::Playing; }},
      {"pause restart", pause, &MenuManager::GUI_Pause, "Restart", loading},
      {"pause home", pause, &MenuManager::GUI_Pause, "Home", loading},
      {"hint offer close", noHints, &MenuManager::GUI_VideoAdsHints, "Close",
       [](PlayPanelsTest& t) { return !shown(t.menu->GUI_VideoAdsHints) && t.gm->isPlaying; }},
      {"swap offer close", noSwaps, &MenuManager::GUI_VideoAdsLives, "Close",
       [](PlayPanelsTest& t) { return !shown(t.menu->GUI_VideoAdsLives) && t.gm->isPlaying; }},
      {"hint offer watch", noHints, &MenuManager::GUI_VideoAdsHints, "Watch",
       [](PlayPanelsTest&) { return VideoRewardController::instance->nameButton == "Hint"; }},
      {"swap offer watch", noSwaps, &MenuManager::GUI_VideoAdsLives, "Watch",
       [](PlayPanelsTest&) { return VideoRewardController::instance->nameButton == "Swap"; }},
  };
  for (const Case& c : cases) {
    // Every row needs a new scene, because the one before has left its own behind a loading
    // overlay or with changed counts. It also renews gm, menu and hud, which the lambdas use.
    load();
    play();
    c.open(*this);
    // Stops the test when a panel does not open, since clicking in it would mean nothing. The two
    // checks after it let the remaining rows run.
    ASSERT_TRUE(shown(std::invoke(c.panel, *menu))) << c.what;
    EXPECT_TRUE(click(std::invoke(c.panel, *menu), c.button)) << c.what;
    // No time passes after the click, so each button must act at once.
    EXPECT_TRUE(c.left(*this)) << c.what;
  }
}

TEST_F(PlayPanelsTest, ThePauseFaceSwitchesToTheShopAndBackAndFlipsTheSwitches) {
  load();
  play();
  menu->Pause();
  auto* pause = menu->GUI_Pause->getComponent<PauseMenu>();
  ASSERT_TRUE(click(menu->GUI_Pause, "Shop"));
  EXPECT_TRUE(shown(pause->shopMenu));
  ASSERT_TRUE(click(menu->GUI_Pause, "Back"));
  EXPECT_TRUE(shown(pause->pauseMenu));
  // Remembered rather than assumed, so the test holds whichever way the switches stand at the
  // start.
  const bool music = GlobalValue::isMusic, sound = GlobalValue::isSound;
  EXPECT_TRUE(click(menu->GUI_Pause, "Music"));
  EXPECT_TRUE(click(menu->GUI_Pause, "Sound"));
  EXPECT_EQ(GlobalValue::isMusic, !music);
  EXPECT_EQ(GlobalValue::isSound, !sound);
}

TEST_F(PlayPanelsTest, TheShopAndTheExtraTimeOfferAskForTheirVideos) {
  load();
  play();
  menu->Pause();
  ASSERT_TRUE(click(menu->GUI_Pause, "Shop"));
  // The kind serves twice: "Hint" gives the button name "VideoHint" and is also the name the
  // reward controller must hold after the click.
  for (const char* kind : {"Hint", "Swap"}) {
    EXPECT_TRUE(click(menu->GUI_Pause, std::string("Video") + kind)) << kind;
    EXPECT_EQ(VideoRewardController::instance->nameButton, kind);
  }
  // The level has to be running again before the timer is cut short, because the pause halts the
  // clock.
  ASSERT_TRUE(click(menu->GUI_Pause, "Back"));
  ASSERT_TRUE(click(menu->GUI_Pause, "Resume"));
  // The 1.6 seconds that follow outlast the one second left, so the offer of extra time is up by
  // then.
  gm->Timer = 1;
  e.advance(1.6);
  ASSERT_TRUE(shown(hud->AddTimeMenu));
  EXPECT_TRUE(click(hud->AddTimeMenu, "Accept"));
  EXPECT_EQ(VideoRewardController::instance->nameButton, "Time");
}

TEST_F(PlayPanelsTest, RefusingExtraTimeEndsTheLevel) {
  load();
  play();
  gm->Timer = 1;
  e.advance(1.6);
  ASSERT_TRUE(shown(hud->AddTimeMenu));
  EXPECT_TRUE(click(hud->AddTimeMenu, "Refuse"));
  EXPECT_FALSE(shown(hud->AddTimeMenu));
  // Checked without advancing: the refusal itself ends the level, while the panel for it comes
  // later.
  EXPECT_EQ(gm->State, State::GameOver);
}

TEST_F(PlayPanelsTest, TheHudStaysOnScreenInEveryShape) {
  // Portrait shapes from tall phone to tablet. The three landscape ones are the first three turned
  // on their side.
  const std::pair<int, int> screens[] = {{1080, 1920}, {1080, 2340}, {1536, 2048}, {1200, 1920},
                                         {1920, 1080}, {2340, 1080}, {2048, 1536}};
  for (auto [w, h] : screens) {
    load(w, h);
    // Set so that the combo display is active and gets measured with the rest; the assertion below
    // confirms that it is showing.
    gm->Combo = 3;
    gm->Timer = 100;
    play();
    e.advance(0.1);
    ASSERT_TRUE(shown(hud->Combo)) << w << "x" << h;
    const auto& list = host.draw();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(list.cmds.empty());
    for (const auto& cmd : list.cmds) {
      if (cmd.kind == engine::DrawKind::Line) continue;
      // Pixels a rectangle may stick out on each side: on a screen 1080 wide, its left edge may be
      // at -2 and its right edge at 1082.
      const float slack = 2;
      EXPECT_GE(cmd.rect.x, -slack) << w << "x" << h << " " << cmd.sprite << cmd.text;
      EXPECT_GE(cmd.rect.y, -slack) << w << "x" << h << " " << cmd.sprite << cmd.text;
      EXPECT_LE(cmd.rect.x + cmd.rect.w, w + slack) << w << "x" << h << " " << cmd.sprite << cmd.text;
      EXPECT_LE(cmd.rect.y + cmd.rect.h, h + slack) << w << "x" << h << " " << cmd.sprite << cmd.text;
    }
  }
}

TEST_F(PlayPanelsTest, ThePanelGroupsOfTheAspectRuleCanBeFoundWhileTheirPanelsAreHidden) {
  load();
  for (const char* name : {"PopUp1", "PopUp2"}) {
    // Nothing has opened the success or pause panel at this point, so the search has to work
    // without their being shown.
    engine::Object* group = e.find(name);
    ASSERT_NE(group, nullptr) << name;
    EXPECT_NE(group->getComponent<engine::RectTransform>(), nullptr) << name;
  }
  // The groups must be the direct parents of the panels, so that moving a group carries its panel
  // along.
  EXPECT_EQ(menu->GUI_Success->parent(), e.find("PopUp1"));
  EXPECT_EQ(menu->GUI_Pause->parent(), e.find("PopUp2"));
}

TEST_F(PlayPanelsTest, TheHudNamesTheModeInPlay) {
  // The fixture restores only the music and sound flags, so the mode is kept here and put back
  // after the loop.
  const GameMode saved = GlobalValue::gameMode;
  std::vector<std::string> signs;
  for (GameMode mode :
       {GameMode::ClassicEasy, GameMode::ClassicMedium, GameMode::ClassicHard, GameMode::Gravity,
        GameMode::Explosion, GameMode::TimeChallenge, GameMode::NoMistake}) {
    // Must come before load(), which builds the sign anew. The driver's own GameMode stays
    // "Classic Easy" throughout, so the differing signs follow this global value.
    GlobalValue::gameMode = mode;
    load();
    engine::Object* sign = e.find("ModeSign");
    ASSERT_NE(sign, nullptr) << gameModeName(mode);
    signs.push_back(sign->getComponent<engine::Label>()->text);
    EXPECT_TRUE(sign->activeInHierarchy()) << gameModeName(mode);
  }
  GlobalValue::gameMode = saved;
  // The indices follow the order of the loop: 0 is ClassicEasy, 5 TimeChallenge and 6 NoMistake.
  // These checks have to come before the sort, which reorders the list.
  EXPECT_EQ(signs[0], "CLASSIC EASY");
  EXPECT_EQ(signs[5], "TIME CHALLENGE");
  EXPECT_EQ(signs[6], "NO MISTAKE");
  // std::unique finds only equal neighbours, hence the sort. It returns the end of the list only
  // when no two signs are alike.
  std::sort(signs.begin(), signs.end());
  EXPECT_EQ(std::unique(signs.begin(), signs.end()), signs.end()) << "every mode has a sign of its own";
}
