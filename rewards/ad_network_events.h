#pragma once
// The listener the ad placements give the ad network. A network may call it on any thread;
// it only hands each event to the main-loop queue, where the controller's handler runs if
// the controller is still there.
#include <string>

#include "platform/handle.h"
#include "platform/main_queue.h"
#include "platform/services.h"

namespace PairuGame {

class AdPlacementController;

class AdNetworkEvents : public engine::AdNetworkListener {
 public:
  AdNetworkEvents(engine::MainQueue::Poster queue, engine::Ref<AdPlacementController> target);

  void onBannerLoaded() override;
  void onBannerFailedToLoad(const std::string& message) override;
  void onBannerOpened() override;
  void onBannerClosed() override;
  void onBannerLeftApplication() override;
  void onInterstitialLoaded() override;
  void onInterstitialFailedToLoad(const std::string& message) override;
  void onInterstitialOpened() override;
  void onInterstitialClosed() override;
  void onInterstitialLeftApplication() override;
  void onRewardedLoaded() override;
  void onRewardedFailedToLoad(const std::string& message) override;
  void onRewardedOpening() override;
  void onRewardedFailedToShow(const std::string& message) override;
  void onRewardedEarnedReward(double amount, const std::string& type) override;
  void onRewardedClosed() override;

 private:
  /// Queues `handler` for the main loop. Both members are set once, on the main thread,
  /// before the network gets this listener; other threads only copy them.
  template <class Handler>
  void post(Handler handler) const;

  engine::MainQueue::Poster queue_;
  engine::Ref<AdPlacementController> target_;
};

}  // namespace PairuGame
