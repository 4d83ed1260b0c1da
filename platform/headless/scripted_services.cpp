/*
 * Ties the scripted ad networks and the survey to one engine, turns their state into a picture,
 * and turns taps on it back into results. The constructor lets each ad network ask whether the
 * other has an ad up, and attach() supplies the clock and a turn in the main queue. screen()
 * builds its snapshot afresh on each call. act() judges a close by such a snapshot, so a tap
 * follows what a screenshot would show at that moment.
 */
#include "platform/headless/scripted_services.h"

#include "platform/engine.h"

namespace engine {

namespace {
// Matches exactly, letter case included; an empty string or any other name gives None, and
// screen() then leaves the full-screen ad out.
TestAdKind kindOf(const std::string& showing) {
  if (showing == "interstitial") return TestAdKind::Interstitial;
  if (showing == "rewarded") return TestAdKind::Rewarded;
  if (showing == "interstitialVideo") return TestAdKind::InterstitialVideo;
  if (showing == "rewardedVideo") return TestAdKind::RewardedVideo;
  return TestAdKind::None;
}
}  // namespace

// The clock reads through engine_, which attach() sets; before that it reads 0.
ScriptedServices::ScriptedServices()
    : ads_({[this] { return engine_ ? engine_->frameCount() : int64_t(0); },
            [this] { return engine_ ? engine_->time() : 0.0; }}),
      videoAds_({[this] { return engine_ ? engine_->frameCount() : int64_t(0); },
                 [this] { return engine_ ? engine_->time() : 0.0; }}) {
  ads_.otherAdShowing = [this] { return !videoAds_.showing().empty(); };
  videoAds_.otherAdShowing = [this] { return !ads_.showing().empty(); };
}

void ScriptedServices::attach(Engine& engine) {
  engine_ = &engine;
  engine.setServices(services());
  // The pump keeps `this` and is not removed here, hence the lifetime rule on attach().
  engine.mainQueue().addPump([this] { ads_.completeDueLoads(); });
}

std::string ScriptedServices::showing() const {
  return ads_.showing().empty() ? videoAds_.showing() : ads_.showing();
}

std::string ScriptedServices::endShowing(const std::string& result) {
  if (!ads_.showing().empty()) return ads_.endShowing(result);
  if (!videoAds_.showing().empty()) return videoAds_.endShowing(result);
  return "no ad is showing";
}

TestAdScreen ScriptedServices::screen() const {
  TestAdScreen s;
  s.bannerShown = ads_.bannerState() == "shown";
  s.bannerUnit = ads_.bannerUnit();
  const TestAdKind kind = kindOf(showing());
  if (kind != TestAdKind::None) {
    const bool interstitial = kind == TestAdKind::Interstitial || kind == TestAdKind::InterstitialVideo;
    const double length = interstitial ? kInterstitialSeconds : kRewardedSeconds;
    const double since = ads_.showing().empty() ? videoAds_.shownAt() : ads_.shownAt();
    // A rewarded ad put up at 10 s has elapsed 3 at 13 s and counts as earned from 16 s on, its
    // length being 6.
    const double elapsed = (engine_ ? engine_->time() : 0) - since;
    // The script decides when a reward is paid; the picture shows the end of the countdown.
    s.fullScreen = TestFullScreenAd::at(kind, length, elapsed, !interstitial && elapsed >= length);
  }
  s.surveyShown = survey_.surveyShown();
  return s;
}

void ScriptedServices::act(TestAdAction action) {
  switch (action) {
    case TestAdAction::CloseFullScreen: {
      const TestFullScreenAd ad = screen().fullScreen;
      if (!ad.closable) return;
      // The video network refuses "closed", so its ads end as "earned" or "skipped"; an
      // interstitial video has no reward to miss and ends as "earned".
      if (ad.kind == TestAdKind::RewardedVideo || ad.kind == TestAdKind::InterstitialVideo)
        endShowing(ad.rewardEarned || ad.kind == TestAdKind::InterstitialVideo ? "earned" : "skipped");
      else
        endShowing(ad.rewardEarned ? "earned" : "closed");
      return;
    }
    case TestAdAction::CompleteSurvey: survey_.complete(); return;
    case TestAdAction::RejectSurvey: survey_.reject(); return;
    case TestAdAction::TapBanner: return;  // a scripted banner has nowhere to go
  }
}

}  // namespace engine
