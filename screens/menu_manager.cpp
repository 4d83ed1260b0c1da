/*
 * Turns button presses and play notifications into panel visibility, sounds, ad calls and calls on
 * the driver held in play_. A press is passed down to the driver, and panels open when the
 * notification methods are called, several of them through a routine that waits first. The driver,
 * the ad controller and the panels are looked up at the moment of use and skipped when absent.
 * Without a driver, the buttons that steer the level do little more than click.
 */
#include "screens/menu_manager.h"

#include <string>

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "rewards/ad_placement_controller.h"

namespace PairuGame {

void setShown(const engine::Ref<engine::Object>& panel, bool shown) {
  if (auto* o = panel.get()) o->setActive(shown);
}

// Leaves only the HUD showing; the intro stays hidden until FinishInit. The list holds the
// addresses of the members, so the loop reads the references themselves.
void MenuManager::onCreate() {
  Instance = this;
  setShown(GUI_UI, true);
  for (auto* panel : {&GUI_StartUI, &GUI_Success, &GUI_Pause, &GUI_OutOfSwap, &GUI_ShowRunOutOfTime,
                      &GUI_CantLinkItems, &GUI_WIN, &GUI_VideoAdsLives, &GUI_VideoAdsHints, &Loading})
    setShown(*panel, false);
}

// The switches live in GlobalValue, outside this component, so a newly built scene takes its icons
// and music volume from there.
void MenuManager::onStart() {
  showMusicFace(GlobalValue::isMusic);
  SoundManager::MusicVolume(GlobalValue::isMusic ? 1.f : 0.f);
  showSoundFace(GlobalValue::isSound);
}

void MenuManager::onDestroy() {
  // A newer manager may already have registered itself by the time this one is destroyed; clearing
  // Instance regardless would drop that one.
  if (Instance.get() == this) Instance = nullptr;
}

void MenuManager::click() { SoundManager::PlayClick(); }

void MenuManager::showMusicFace(bool on) {
  if (auto* icon = Music.get()) icon->sprite = on ? musicOn : musicOff;
}

void MenuManager::showSoundFace(bool on) {
  if (auto* icon = Sound.get()) icon->sprite = on ? soundOn : soundOff;
}

// ---- button handlers ------------------------------------------------------------------------

void MenuManager::PlayGame() {
  click();
  if (auto* gm = play_.game.get()) gm->StartGame();
  if (auto* ads = AdPlacementController::instance.get()) ads->HideBanner();
}

// The overlay covers the whole screen until the load; without a driver no load would come
// and the player would be left behind it, so it only shows when one is on its way.
void MenuManager::Restart() {
  click();
  auto* gm = play_.game.get();
  if (!gm) return;
  setShown(Loading, true);
  gm->Restart();
}

void MenuManager::Home() {
  click();
  auto* gm = play_.game.get();
  if (!gm) return;
  setShown(Loading, true);
  gm->Home();
}

void MenuManager::Next() {
  click();
  auto* gm = play_.game.get();
  if (!gm) return;
  setShown(Loading, true);
  // Next is Restart with a save in front: SaveLevel comes first so that what it records is in
  // place before the restart is requested.
  gm->SaveLevel();
  gm->Restart();
}

void MenuManager::Pause() {
  click();
  auto* gm = play_.game.get();
  // Once the level is won or lost a pause would bring it back to life: a resume sets the state
  // to Playing, after which Home no longer stores a completed level and the clock runs again.
  if (!gm || gm->levelEnded()) return;
  gm->Pause();
}

void MenuManager::TurnMusic() {
  click();
  GlobalValue::isMusic = !GlobalValue::isMusic;
  showMusicFace(GlobalValue::isMusic);
  SoundManager::MusicVolume(GlobalValue::isMusic ? 1.f : 0.f);
}

void MenuManager::TurnSound() {
  // The click is requested before the switch flips, so it is asked for under the old setting.
  click();
  GlobalValue::isSound = !GlobalValue::isSound;
  showSoundFace(GlobalValue::isSound);
  SoundManager::SoundVolume(GlobalValue::isSound ? 1.f : 0.f);
}

void MenuManager::WIN() { startRoutine(DelayWin()); }

// ---- operations called by the board, the driver and the HUD ---------------------------------

void MenuManager::FinishInit() { setShown(GUI_StartUI, true); }

// The banner is asked for at once, while the panel follows 1.8 s later, when the routine's wait is
// over.
void MenuManager::ShowRunOutOfSwap() {
  startRoutine(DelayShowRunOutOfSwap());
  if (auto* ads = AdPlacementController::instance.get()) ads->ShowBanner();
}

void MenuManager::ShowRunOutOfTime() {
  startRoutine(DelayShowRunOutOfTime());
  if (auto* ads = AdPlacementController::instance.get()) {
    ads->ShowBanner();
    ads->ShowInterstitial();
  }
}

void MenuManager::ShowCantLinkBoard() {
  setShown(GUI_CantLinkItems, true);
  // The count is read each time the panel opens; with no driver the label keeps its earlier text.
  if (auto* label = swapCantLinkUI.get())
    if (auto* gm = play_.game.get()) label->text = std::to_string(gm->SwapLeft);
}

// With swaps left the player gets the panel showing their number; with none, the same panel that
// IMistake opens.
void MenuManager::INoLinks(bool swapLeft) {
  if (swapLeft) {
    ShowCantLinkBoard();
  } else {
    ShowRunOutOfSwap();
  }
}

void MenuManager::ShowVideoAdsHints() { setShown(GUI_VideoAdsHints, true); }

void MenuManager::ShowVideoAdsPanel() { setShown(GUI_VideoAdsLives, true); }

// ---- notifications --------------------------------------------------------------------------

void MenuManager::IPlay() { setShown(GUI_StartUI, false); }

void MenuManager::ISuccess() {
  startRoutine(DelayISuccess());
  if (auto* ads = AdPlacementController::instance.get()) {
    ads->ShowBanner();
    ads->ShowInterstitial();
  }
}

// isPlaying alone picks the direction: running play is held behind the panel, halted play is
// resumed and the panel closed. A second call undoes the first only as long as HoldPlay and
// ResumePlay flip that flag.
void MenuManager::IPause() {
  auto* gm = play_.game.get();
  if (!gm) return;
  if (gm->isPlaying) {
    setShown(GUI_Pause, true);
    gm->HoldPlay();
    if (auto* ads = AdPlacementController::instance.get()) ads->ShowBanner();
  } else {
    setShown(GUI_Pause, false);
    gm->UnPause();
    gm->ResumePlay();
    if (auto* ads = AdPlacementController::instance.get()) ads->HideBanner();
  }
}

// Nothing to do here, because the second branch of IPause already closes the panel.
void MenuManager::IUnPause() {}

void MenuManager::IGameOver() { startRoutine(DelayIGameOver()); }

// ---- timed routines -------------------------------------------------------------------------

engine::Routine MenuManager::DelayWin() {
  co_await engine::wait(1.0);
  setShown(GUI_WIN, true);
}

engine::Routine MenuManager::DelayShowRunOutOfSwap() {
  co_await engine::wait(1.8);
  setShown(GUI_OutOfSwap, true);
}

engine::Routine MenuManager::DelayShowRunOutOfTime() {
  co_await engine::wait(1.8);
  setShown(GUI_ShowRunOutOfTime, true);
}

engine::Routine MenuManager::DelayISuccess() {
  co_await engine::wait(1.8);
  // Looked up after the wait, since the driver could be gone 1.8 s later. With a TotalLevel of 20,
  // level 19 opens GUI_Success and level 20 opens GUI_WIN, as does a missing driver.
  auto* gm = play_.game.get();
  setShown(gm && gm->CurrentLevel < gm->TotalLevel ? GUI_Success : GUI_WIN, true);
}

engine::Routine MenuManager::DelayIGameOver() {
  // Shorter than the 1.8 s of the end panels, so when both routines start together the HUD goes
  // 0.3 s before the panel arrives.
  co_await engine::wait(1.5);
  setShown(GUI_UI, false);
}

}  // namespace PairuGame
