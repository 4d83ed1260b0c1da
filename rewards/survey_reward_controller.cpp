#include "rewards/survey_reward_controller.h"

#include "platform/engine.h"
#include "rewards/video_reward_controller.h"

namespace PairuGame {

namespace {
constexpr const char* kIdleLabel = "SURVEY REWARD";
constexpr const char* kPendingLabel = "PLEASE WAIT...";
}  // namespace

engine::SurveyService* SurveyRewardController::service() const { return engine().services().survey; }

void SurveyRewardController::setInteractable(bool on) {
  for (auto* ref : {&backButton, &button3, &button2, &button1})
    if (auto* b = ref->get()) b->interactable = on;
}

void SurveyRewardController::toIdle() {
  setInteractable(true);
  if (auto* label = textbutton1.get()) label->text = kIdleLabel;
}

void SurveyRewardController::onEnable() { toIdle(); }

void SurveyRewardController::onDisable() {
  // A hidden panel reads nothing more; it must not leave the game standing still.
  if (stoppedTime_) {
    engine().setTimeScale(1);
    stoppedTime_ = false;
  }
}

void SurveyRewardController::Suvery_Btn() {
  setInteractable(false);
  if (auto* label = textbutton1.get()) label->text = kPendingLabel;
  startRoutine(DelayShowBackButton());
  isFinishSuvery = true;
  initializeSurvey();
  if (auto* survey = service()) survey->show();
}

engine::Routine SurveyRewardController::DelayShowBackButton() {
  co_await engine::wait(7.5);
  if (auto* b = backButton.get()) b->interactable = true;
}

void SurveyRewardController::initializeSurvey() {
  auto* survey = service();
  if (!survey) return;
  survey->resetStatus();
  engine::SurveyParams params;
  params.offerwallMode = offerwallMode;
  params.indicatorPadding = indPadding;
  params.releaseMode = true;
  params.rewardMode = true;
  params.position = surveyPosition;
  params.requestUuid = requestUUID;
  survey->initialize(apiKey, params);
}

void SurveyRewardController::FinishSuvery() {
  if (!isFinishSuvery) return;
  // With no reward controller in the scene there is no level to pay into; the reward stays owed.
  auto* rewards = VideoRewardController::instance.get();
  if (!rewards) return;
  rewards->AddHints(kHints);
  rewards->AddSwaps(kSwaps);
  isFinishSuvery = false;
}

void SurveyRewardController::OnApplicationPause(bool paused) {
  ispaused = paused;
  // Fixed ticks stand still while the time scale is 0, so coming back must restart time here.
  if (!paused) {
    engine().setTimeScale(1);
    stoppedTime_ = false;
  }
}

void SurveyRewardController::fixedTick(float /*dt*/) {
  auto& e = engine();
  auto* survey = service();
  // The back key goes down once a frame; a frame with several ticks passes it on once.
  if (e.device().backKeyDown && backKeyFrame_ != e.frameCount()) {
    backKeyFrame_ = e.frameCount();
    if (survey) survey->onBackKey();
  }
  e.setTimeScale(ispaused ? 0 : 1);
  stoppedTime_ = ispaused;
  const int orientation = static_cast<int>(e.device().orientation);
  if (orientation != currentScreenOrientation) currentScreenOrientation = orientation;
  if (!survey) return;
  if (!survey->isCompleted() && survey->isPresent()) return;
  if (!survey->isRejected()) {
    if (!survey->isCompleted()) return;
    FinishSuvery();
  }
  toIdle();
}

}  // namespace PairuGame
