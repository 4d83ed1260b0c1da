#pragma once
// The in-game screens' calls into the ad placements. Each call is skipped when the scene has
// no ad placement controller, so every screen works the same without the ad side; builds
// that do not carry the ad placements at all compile these calls away.
#if __has_include("rewards/ad_placement_controller.h")
#include "rewards/ad_placement_controller.h"
#define PAIRU_HAS_AD_PLACEMENTS 1
#endif

namespace PairuGame::ads {

inline void banner() {
#ifdef PAIRU_HAS_AD_PLACEMENTS
  if (auto* ad = AdPlacementController::instance.get()) ad->ShowBanner();
#endif
}

inline void hideBanner() {
#ifdef PAIRU_HAS_AD_PLACEMENTS
  if (auto* ad = AdPlacementController::instance.get()) ad->HideBanner();
#endif
}

inline void interstitial() {
#ifdef PAIRU_HAS_AD_PLACEMENTS
  if (auto* ad = AdPlacementController::instance.get()) ad->ShowInterstitial();
#endif
}

inline void rewardedAd() {
#ifdef PAIRU_HAS_AD_PLACEMENTS
  if (auto* ad = AdPlacementController::instance.get()) ad->ShowRewardedAd();
#endif
}

}  // namespace PairuGame::ads
