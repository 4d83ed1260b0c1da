// The panel controller: which panels show when, the pause toggle, the delays of the
// end-of-level panels, the ways out of a level and the music and sound switches.
#include "screens/menu_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include "screens/gui_startgame.h"
#include "tests/screens/play_panels_fixture.h"

using namespace PairuGame;
using State = GameManager::GameState;

namespace {

using MenuManagerTest = PairuGame::testing::PlayPanelsFixture;

// Hands out the addresses of the manager's own fields, not copies, so a caller can compare an
// entry with a field's address to tell which panel it holds. The list is kept by hand: a panel
// left out of it is not looked at by the check of the opening scene.
std::vector<engine::Ref<engine::Object>*> allPanels(MenuManager& m) {
  return {&m.GUI_StartUI,       &m.GUI_Success, &m.GUI_Pause, &m.GUI_OutOfSwap, &m.GUI_ShowRunOutOfTime,
          &m.GUI_CantLinkItems, &m.GUI_WIN,     &m.Loading,   &m.GUI_UI,        &m.GUI_VideoAdsLives,
          &m.GUI_VideoAdsHints};
}

}  // namespace

TEST_F(MenuManagerTest, OnlyTheHudShowsWhenTheSceneStartsAndTheIntroAfterTheDeal) {
  load();
  for (auto* panel : allPanels(*menu)) {
    ASSERT_TRUE(panel->get()) << "a panel reference is not set";
    // Compares addresses, so the HUD's entry alone expects true and the other ten expect false.
    EXPECT_EQ(shown(*panel), panel == &menu->GUI_UI) << (*panel)->name();
  }
  menu->FinishInit();
  EXPECT_TRUE(shown(menu->GUI_StartUI));
  e.advance(0.1);
  EXPECT_EQ(text(menu->GUI_StartUI->getComponent<GUI_STARTGAME>()->level), "Level: 3");
  play();
  EXPECT_FALSE(shown(menu->GUI_StartUI));
  EXPECT_EQ(gm->State, State::Playing);
  EXPECT_TRUE(gm->isPlaying);
}

TEST_F(MenuManagerTest, PauseTogglesAndResumesPlayHaltedByAnOffer) {
  load();
  play();
  menu->Pause();
  EXPECT_TRUE(shown(menu->GUI_Pause));
  EXPECT_EQ(gm->State, State::Pause);
  EXPECT_FALSE(gm->isPlaying);
  menu->Pause();
  EXPECT_FALSE(shown(menu->GUI_Pause));
  EXPECT_EQ(gm->State, State::Playing);
  EXPECT_TRUE(gm->isPlaying);

  // With no hints left, Hint() puts up the offer instead of spending one. Pause() then has to
  // restart the halted clock rather than open the pause panel, and the offer stays on screen.
  gm->HintLeft = 0;
  hud->Hint();  // the offer halts the clock
  menu->Pause();
  EXPECT_FALSE(shown(menu->GUI_Pause));
  EXPECT_EQ(gm->State, State::Playing);
  EXPECT_TRUE(gm->isPlaying);
  EXPECT_TRUE(shown(menu->GUI_VideoAdsHints));
}

TEST_F(MenuManagerTest, PauseDoesNotReviveALevelThatIsOver) {
  load();
  play();
  gm->Success();
  menu->Pause();
  EXPECT_EQ(gm->State, State::GameSuccess);
  EXPECT_FALSE(shown(menu->GUI_Pause));
  // Set back by hand, so that the second ending starts from a running level and not from the
  // success just checked.
  gm->State = State::Playing;
  gm->OutOfTime();
  menu->Pause();
  EXPECT_EQ(gm->State, State::GameOver);
  EXPECT_FALSE(gm->isPlaying);
}

TEST_F(MenuManagerTest, EndOfLevelPanelsKeepTheirAppointments) {
  // The method and the panel are pointers to members, because load() builds a new scene for each
  // row: they are applied to the driver and manager of that scene, where plain object pointers
  // would still mean the previous one.
  struct Case {
    const char* what;
    int level;
    void (GameManager::*end)();
    engine::Ref<engine::Object> MenuManager::*panel;
    bool hudHidden;
  };
  const Case cases[] = {
      {"success", 3, &GameManager::Success, &MenuManager::GUI_Success, false},
      {"last level", 10, &GameManager::Success, &MenuManager::GUI_WIN, false},
      {"out of time", 3, &GameManager::OutOfTime, &MenuManager::GUI_ShowRunOutOfTime, true},
      {"no swaps", 3, &GameManager::CantLink, &MenuManager::GUI_OutOfSwap, true},
  };
  for (const Case& c : cases) {
    load();
    // The fixture's mode has 10 levels, so a success on level 10 leads to GUI_WIN and one on level
    // 3 to GUI_Success.
    gm->CurrentLevel = c.level;
    // Without swaps CantLink() ends the level; with some left it would offer one instead.
    gm->SwapLeft = 0;
    play();
    std::invoke(c.end, *gm);
    // The steps add up from the end of the level: 1.46, 1.52, 1.78 and 1.84 seconds. The HUD must
    // go between the first two, where it goes at all, and the panel must come between the last
    // two.
    e.advance(1.46);
    EXPECT_TRUE(shown(menu->GUI_UI)) << c.what;
    e.advance(0.06);
    EXPECT_EQ(shown(menu->GUI_UI), !c.hudHidden) << c.what;
    e.advance(0.26);
    EXPECT_FALSE(shown(std::invoke(c.panel, *menu))) << c.what;
    e.advance(0.06);
    EXPECT_TRUE(shown(std::invoke(c.panel, *menu))) << c.what;
    // Of the two success panels, the one that does not belong to the row must stay hidden.
    EXPECT_FALSE(shown(c.panel == &MenuManager::GUI_WIN ? menu->GUI_Success : menu->GUI_WIN)) << c.what;
  }
}

TEST_F(MenuManagerTest, ABlockedBoardWithSwapsOffersOneWithThePlainCount) {
  load();
  play();
  gm->SwapLeft = 3;
  gm->CantLink();
  EXPECT_TRUE(shown(menu->GUI_CantLinkItems));
  EXPECT_EQ(text(menu->swapCantLinkUI), "3");
  EXPECT_EQ(gm->State, State::Playing);
  menu->GUI_CantLinkItems->findInSubtree("SWAP")->getComponent<engine::Button>()->click();
  EXPECT_FALSE(shown(menu->GUI_CantLinkItems));
  EXPECT_EQ(gm->SwapLeft, 2);
}

TEST_F(MenuManagerTest, WinShowsTheModeCompletePanelAfterOneSecond) {
  load();
  menu->WIN();
  // Checks at 0.96 and 1.02 seconds, just either side of the one-second delay.
  e.advance(0.96);
  EXPECT_FALSE(shown(menu->GUI_WIN));
  e.advance(0.06);
  EXPECT_TRUE(shown(menu->GUI_WIN));
}

TEST_F(MenuManagerTest, WaysOutShowTheLoadingOverlayAndLoadFiveSecondsLater) {
  struct Case {
    void (MenuManager::*handler)();
    const char* scene;
    int storedLevel;
  };
  for (Case c : {Case{&MenuManager::Restart, "PlayP", 1}, Case{&MenuManager::Home, "HomeP", 1},
                 Case{&MenuManager::Next, "PlayP", 4}}) {
    // Empties the store so that the level read below owes nothing to an earlier row: 1 after
    // Restart or Home, 4 after Next from level 3.
    host.store().deleteAll();
    load();
    play();
    // Drops the requests gathered so far, so that the later calls report only what the handler
    // asked for.
    e.takeLoadRequests();
    std::invoke(c.handler, *menu);
    EXPECT_TRUE(shown(menu->Loading));
    EXPECT_EQ(GlobalValue::Reach("Classic Easy"), c.storedLevel);
    // Nothing may be requested at 4.9 seconds; by 5.1 there must be exactly one request, for the
    // row's scene.
    e.advance(4.9);
    EXPECT_TRUE(e.takeLoadRequests().empty());
    e.advance(0.2);
    EXPECT_EQ(e.takeLoadRequests(), std::vector<std::string>{c.scene});
  }
}

TEST_F(MenuManagerTest, MusicAndSoundSwitchesFlipTheSharedFlagsAndTheirIcons) {
  // Set before load(), since the icon is checked as the scene first shows it. The fixture puts
  // both flags back afterwards.
  GlobalValue::isMusic = false;
  load();
  EXPECT_EQ(menu->Music->sprite, menu->musicOff);
  EXPECT_EQ(menu->Sound->sprite, menu->soundOn);
  menu->TurnMusic();
  EXPECT_TRUE(GlobalValue::isMusic);
  EXPECT_EQ(menu->Music->sprite, menu->musicOn);
  menu->TurnSound();
  EXPECT_FALSE(GlobalValue::isSound);
  EXPECT_EQ(menu->Sound->sprite, menu->soundOff);
  menu->TurnSound();
  EXPECT_TRUE(GlobalValue::isSound);
}
