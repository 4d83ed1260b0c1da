#include "rewards/video_reward_controller.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "game/play_listener.h"
#include "rewards/ad_placement_controller.h"

namespace PairuGame {

namespace {

void hide(const engine::Ref<engine::Object>& panel) {
  if (auto* o = panel.get()) o->setActive(false);
}

}  // namespace

// Published at creation as well as at start, so a grant that arrives while the scene is
// still starting up already finds the controller.
void VideoRewardController::onCreate() { instance = this; }

void VideoRewardController::onStart() { instance = this; }

void VideoRewardController::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void VideoRewardController::ShowRewardVideo(const std::string& type) {
  nameButton = type;
  if (auto* ads = AdPlacementController::instance.get()) ads->ShowRewardedAd();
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
  auto* gm = play_.game.get();
  if (!gm) return;
  auto save = GlobalValue::oneSave();
  gm->GrantHints(num);
  GlobalValue::HINT(gm->GameMode, gm->HintLeft);
  granted();
  announce(engine(), &IPlayListener::IRewardGranted, "Hint");
}

void VideoRewardController::AddSwaps(int num) {
  auto* gm = play_.game.get();
  if (!gm) return;
  auto save = GlobalValue::oneSave();
  gm->GrantSwaps(num);
  GlobalValue::SWAP(gm->GameMode, gm->SwapLeft);
  granted();
  announce(engine(), &IPlayListener::IRewardGranted, "Swap");
}

void VideoRewardController::granted() {
  SoundManager::PlaySfx(soundReward);
  GlobalValue::isWatchVideoAds(true);
  // A grant made while the level is paused (from the pause panel's shop) leaves the clock
  // held: resuming starts it, and the pause button stays one toggle.
  if (auto* gm = play_.game.get(); gm && gm->State != GameManager::GameState::Pause) gm->ResumePlay();
}

void VideoRewardController::AddTime(int num) {
  auto* gm = play_.game.get();
  if (!gm) return;
  auto save = GlobalValue::oneSave();
  gm->SetTimeLimit(static_cast<float>(std::clamp(num, 0, kMaxGrantedSeconds)));
  gm->RestartClock();
  granted();
  announce(engine(), &IPlayListener::ITimeGranted);
  announce(engine(), &IPlayListener::IRewardGranted, "Time");
  hide(AddTimeMenu);
}

void VideoRewardController::CloseMenuAds() {
  if (auto* gm = play_.game.get()) gm->ResumePlay();
}

void VideoRewardController::NoAddTimeButton() {
  hide(AddTimeMenu);
  if (auto* gm = play_.game.get()) gm->OutOfTime();
}

}  // namespace PairuGame
