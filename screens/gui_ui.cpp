#include "screens/gui_ui.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "board/handle_gameplay.h"
#include "board/pairu_item.h"
#include "game/game_manager.h"
#include "screens/menu_manager.h"

namespace PairuGame {

namespace {

void setText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (auto* l = label.get()) l->text = text;
}

// Lets go of the player's half-made pick, which a hint or a reshuffle makes stale.
void releaseStartItem(HandleGameplay& board) {
  if (auto* item = board.startItem.get()) item->UnPicked();
  board.startItem = nullptr;
}

}  // namespace

std::optional<std::string> GUI_UI::nineDigits(long long number) {
  if (number > 999'999'999) return std::nullopt;
  std::string digits = std::to_string(number);
  int zeros = 8;
  for (long long bound = 9; number > bound && zeros > 0; bound = bound * 10 + 9) --zeros;
  return std::string(static_cast<size_t>(zeros), '0') + digits;
}

// Published at creation too, so the floating texts and the time grant find the HUD from the
// scene's first moment on.
void GUI_UI::onCreate() { instance = this; }

void GUI_UI::onStart() {
  setShown(Combo, false);
  setText(timer, "---");
  instance = this;
}

void GUI_UI::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void GUI_UI::fixedTick(float /*dt*/) {
  auto* gm = play_.game.get();
  if (!gm) return;
  setText(level, "Level " + std::to_string(gm->CurrentLevel));
  ScoreDisplay();
  setText(hintsPause, std::to_string(gm->HintLeft));
  setText(hint, std::to_string(gm->HintLeft));
  setText(swapPause, std::to_string(gm->SwapLeft));
  setText(swap, std::to_string(gm->SwapLeft));
  if (gm->State != GameManager::GameState::Playing) return;
  time = gm->time;
  if (!(time > 0)) return;
  clockTick();
}

void GUI_UI::clockTick() {
  auto* gm = play_.game.get();
  float fill = 1 - time / gm->Timer;
  if (auto* bar = timerBar.get()) bar->fillAmount = fill >= 0 ? std::min(fill, 1.f) : 0.f;
  // The default rounding mode rounds halves to the even number.
  const float remaining = std::nearbyint(gm->Timer - time);
  setShown(Combo, gm->Combo > 1);
  if (remaining >= 0) {
    if (auto* sm = SoundManager::instance.get()) sm->TimerSound(remaining, 3);
    setText(timer, std::to_string(static_cast<long long>(remaining)));
    return;
  }
  // With no offer panel in the scene, nothing could ever end the level: end it at once.
  if (buyTimed || gm->GameMode == "Arcade TimeChallenge" || !AddTimeMenu) {
    gm->OutOfTime();
  } else {
    setShown(AddTimeMenu, true);
  }
}

void GUI_UI::setMenu(MenuManager& menu) { menu_ = &menu; }

void GUI_UI::ScoreDisplay() {
  auto* gm = play_.game.get();
  if (!gm) return;
  if (auto text = nineDigits(gm->Score)) setText(score, *text);
  if (auto text = nineDigits(gm->BestScore)) setText(bestScore, *text);
}

void GUI_UI::Hint() {
  auto* gm = play_.game.get();
  // Once the level is won or lost the stock stays as it is: nothing is left to help with.
  if (!gm || gm->levelEnded()) return;
  if (gm->HintLeft < 1) {
    if (auto* menu = menu_.get()) menu->ShowVideoAdsHints();
    gm->HoldPlay();
    return;
  }
  if (!gm->isPlaying) return;
  if (auto* board = play_.boardInPlay()) {
    board->CheckHint();
    releaseStartItem(*board);
  }
  gm->SpendHint();
}

void GUI_UI::Swap() {
  auto* gm = play_.game.get();
  // Once the level is won or lost the stock stays as it is: nothing is left to help with.
  if (!gm || gm->levelEnded()) return;
  if (gm->SwapLeft < 1) {
    if (auto* menu = menu_.get()) menu->ShowVideoAdsPanel();
    gm->HoldPlay();
    return;
  }
  if (!gm->isPlaying) return;
  if (auto* board = play_.boardInPlay()) {
    board->Swap();
    releaseStartItem(*board);
  }
  gm->SpendSwap();
}

}  // namespace PairuGame
