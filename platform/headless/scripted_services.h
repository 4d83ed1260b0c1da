#pragma once
// The QA driver's three scripted services together: bound to one engine, they read its
// clock, complete their loads at the start of its drains, and show what they have up as
// test ads.
#include "platform/headless/scripted_ad_network.h"
#include "platform/headless/scripted_survey_service.h"
#include "platform/headless/scripted_video_ad_network.h"
#include "platform/services.h"
#include "platform/test_ad_screen.h"

namespace engine {

class Engine;

class ScriptedServices : public TestAdDisplay {
 public:
  /// Length of the countdown a scripted full-screen ad shows on a screenshot.
  static constexpr double kInterstitialSeconds = 5, kRewardedSeconds = 6;

  ScriptedServices();
  ScriptedServices(const ScriptedServices&) = delete;
  ScriptedServices& operator=(const ScriptedServices&) = delete;

  /// Serves `engine`, which must not outlive this object.
  void attach(Engine& engine);
  Services services() { return {&ads_, &videoAds_, &survey_}; }
  ScriptedAdNetwork& ads() { return ads_; }
  ScriptedVideoAdNetwork& videoAds() { return videoAds_; }
  ScriptedSurveyService& survey() { return survey_; }

  /// The full-screen ad up, of either network: "rewarded", "rewardedVideo", ... or "".
  std::string showing() const;
  /// Ends the full-screen ad up with `result` (see the two networks); what is wrong, or "".
  std::string endShowing(const std::string& result);

  TestAdScreen screen() const override;
  void act(TestAdAction action) override;

 private:
  Engine* engine_ = nullptr;
  ScriptedAdNetwork ads_;
  ScriptedVideoAdNetwork videoAds_;
  ScriptedSurveyService survey_;
};

}  // namespace engine
