#pragma once
// Offers the player a paid survey from the survey service and, when the service reports it
// completed, grants 9 hints and 9 swaps through the reward controller. It drives a small
// offer panel (the survey button, two more buttons and a back button) and reads the
// service's status on every tick while the panel is up.
#include <string>

#include "platform/button.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/label.h"
#include "platform/routine.h"
#include "platform/services.h"

namespace PairuGame {

class SurveyRewardController : public engine::Component {
 public:
  static constexpr int kHints = 9, kSwaps = 9;

  /// The survey service's key for this application (configuration; never logged).
  std::string apiKey;
  engine::SurveyPosition surveyPosition = engine::SurveyPosition::MiddleRight;
  bool offerwallMode = false;
  int indPadding = 10;
  std::string requestUUID = "my_id";
  /// The application is in the background.
  bool ispaused = false;
  /// The screen orientation last seen on a tick.
  int currentScreenOrientation = 0;
  /// A survey was started here and its reward is still owed.
  bool isFinishSuvery = false;
  engine::Ref<engine::Button> button1, button2, button3, backButton;
  /// The survey button's label.
  engine::Ref<engine::Label> textbutton1;

  /// Button handler of the survey button: the panel waits while the service shows a survey.
  void Suvery_Btn();
  void initializeSurvey();
  /// Grants the owed reward, once.
  void FinishSuvery();
  /// The application went to the background (true) or came back.
  void OnApplicationPause(bool paused);

 protected:
  void onEnable() override;
  void onDisable() override;
  void fixedTick(float dt) override;
  void onApplicationPause(bool paused) override { OnApplicationPause(paused); }

 private:
  engine::Routine DelayShowBackButton();
  engine::SurveyService* service() const;
  void setInteractable(bool on);
  void toIdle();

  bool stoppedTime_ = false;  ///< this controller set the time scale to 0
  int64_t backKeyFrame_ = -1;
};

}  // namespace PairuGame
