/*
 * Names the ad kinds and works out a full-screen ad's state from its timing, keeping nothing
 * between calls.
 */
#include "platform/test_ad_screen.h"

namespace engine {

const char* testAdKindName(TestAdKind kind) {
  switch (kind) {
    case TestAdKind::Interstitial: return "interstitial";
    case TestAdKind::Rewarded: return "rewarded";
    case TestAdKind::InterstitialVideo: return "interstitialVideo";
    case TestAdKind::RewardedVideo: return "rewardedVideo";
    case TestAdKind::None: break;
  }
  return "";
}

TestFullScreenAd TestFullScreenAd::at(TestAdKind kind, double seconds, double elapsed, bool rewardEarned) {
  TestFullScreenAd ad;
  ad.kind = kind;
  ad.seconds = seconds;
  ad.elapsed = elapsed < 0 ? 0 : elapsed;
  ad.rewardEarned = rewardEarned;
  // With `seconds` 5, an interstitial at 4.9 is not closable and at 5.0 is; rewarded kinds are
  // from 0.
  ad.closable = ad.rewarded() || ad.elapsed >= seconds;
  return ad;
}

}  // namespace engine
