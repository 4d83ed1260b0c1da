#include "rewards/video_reward_controller.h"

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "screens/ad_calls.h"
#include "screens/gui_ui.h"
#include "screens/menu_manager.h"

namespace PairuGame {

// Published at creation as well as at start, so a grant that arrives while the scene is
// still starting up already finds the controller.
void VideoRewardController::onCreate() { instance = this; }

void VideoRewardController::onStart() { instance = this; }

void VideoRewardController::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void VideoRewardController::ShowRewardVideo(const std::string& type) {
  nameButton = type;
  ads::rewardedAd();
}

void VideoRewardController::FinishVideoADS() {
  if (nameButton == "Swap") {
    AddSwaps(swapReward);
  } else if (nameButton == "Hint") {
    AddHints(hintReward);
  } else if (nameButton == "Time") {
    AddTime(timeReward);
  }
}

void VideoRewardController::AddHints(int num) {
  auto* gm = GameManager::Instance.get();
  if (!gm) return;
  gm->HintLeft += num;
  GlobalValue::HINT(gm->GameMode, gm->HintLeft);
  granted();
}

void VideoRewardController::AddSwaps(int num) {
  auto* gm = GameManager::Instance.get();
  if (!gm) return;
  gm->SwapLeft += num;
  GlobalValue::SWAP(gm->GameMode, gm->SwapLeft);
  granted();
}

void VideoRewardController::granted() {
  SoundManager::PlaySfx(soundReward);
  GlobalValue::isWatchVideoAds(true);
  if (auto* gm = GameManager::Instance.get()) gm->isPlaying = true;
}

void VideoRewardController::AddTime(int num) {
  auto* gm = GameManager::Instance.get();
  if (!gm) return;
  gm->Timer = static_cast<float>(num);
  gm->time = 0;
  granted();
  if (auto* hud = GUI_UI::instance.get()) hud->buyTimed = true;
  setShown(AddTimeMenu, false);
}

void VideoRewardController::CloseMenuAds() {
  if (auto* gm = GameManager::Instance.get()) gm->isPlaying = true;
}

void VideoRewardController::NoAddTimeButton() {
  setShown(AddTimeMenu, false);
  if (auto* gm = GameManager::Instance.get()) gm->OutOfTime();
}

}  // namespace PairuGame
