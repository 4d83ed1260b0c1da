/*
 * Turns the outcome of an ad load into the one listener event that matches its kind, with the same
 * message for a failure of any kind.
 */
#include "platform/services.h"

namespace engine {

void reportLoad(AdNetworkListener& listener, AdKind kind, bool filled) {
  const char* noFill = "No fill";
  switch (kind) {
    case AdKind::Banner: filled ? listener.onBannerLoaded() : listener.onBannerFailedToLoad(noFill); return;
    case AdKind::Interstitial:
      filled ? listener.onInterstitialLoaded() : listener.onInterstitialFailedToLoad(noFill);
      return;
    case AdKind::Rewarded:
      filled ? listener.onRewardedLoaded() : listener.onRewardedFailedToLoad(noFill);
      return;
  }
}

}  // namespace engine
