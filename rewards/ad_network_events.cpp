/*
 * Carries ad network callbacks over to the main loop. A callback may arrive on any thread, so it
 * never touches the controller itself: it packs its arguments into a small handler, and post
 * queues that handler together with the controller's handle. The handlers then run on the main
 * loop, where the controller's state can be used without locks.
 */
#include "rewards/ad_network_events.h"

#include <utility>

#include "rewards/ad_placement_controller.h"

namespace PairuGame {

AdNetworkEvents::AdNetworkEvents(engine::MainQueue::Poster queue, engine::Ref<AdPlacementController> target)
    : queue_(std::move(queue)), target_(target) {}

// The handler runs after the callback has returned, so it must own everything it uses. It gets the
// live controller as its argument and is skipped when the handle no longer finds one.
template <class Handler>
void AdNetworkEvents::post(Handler handler) const {
  // The reference is looked up on the main loop only: the handle table is not shared with
  // other threads, and the controller may be gone by the time the task runs.
  queue_.post([target = target_, handler = std::move(handler)] {
    if (auto* controller = target.get()) handler(*controller);
  });
}

using C = AdPlacementController;

void AdNetworkEvents::onBannerLoaded() {
  post([](C& c) { c.HandleAdLoaded(); });
}
// The message is captured by value, since the caller's string may be gone before the queued task
// runs; the other failure events do the same.
void AdNetworkEvents::onBannerFailedToLoad(const std::string& message) {
  post([message](C& c) { c.HandleAdFailedToLoad(message); });
}
void AdNetworkEvents::onBannerOpened() {
  post([](C& c) { c.HandleAdOpened(); });
}
void AdNetworkEvents::onBannerClosed() {
  post([](C& c) { c.HandleAdClosed(); });
}
void AdNetworkEvents::onBannerLeftApplication() {
  post([](C& c) { c.HandleAdLeftApplication(); });
}
void AdNetworkEvents::onInterstitialLoaded() {
  post([](C& c) { c.HandleInterstitialLoaded(); });
}
void AdNetworkEvents::onInterstitialFailedToLoad(const std::string& message) {
  post([message](C& c) { c.HandleInterstitialFailedToLoad(message); });
}
void AdNetworkEvents::onInterstitialOpened() {
  post([](C& c) { c.HandleInterstitialOpened(); });
}
void AdNetworkEvents::onInterstitialClosed() {
  post([](C& c) { c.HandleInterstitialClosed(); });
}
void AdNetworkEvents::onInterstitialLeftApplication() {
  post([](C& c) { c.HandleInterstitialLeftApplication(); });
}
void AdNetworkEvents::onRewardedLoaded() {
  post([](C& c) { c.HandleRewardedAdLoaded(); });
}
void AdNetworkEvents::onRewardedFailedToLoad(const std::string& message) {
  post([message](C& c) { c.HandleRewardedAdFailedToLoad(message); });
}
void AdNetworkEvents::onRewardedOpening() {
  post([](C& c) { c.HandleRewardedAdOpening(); });
}
void AdNetworkEvents::onRewardedFailedToShow(const std::string& message) {
  post([message](C& c) { c.HandleRewardedAdFailedToShow(message); });
}
// Of these events this is the one that can lead to a payment, which the controller decides on the
// main loop.
void AdNetworkEvents::onRewardedEarnedReward(double amount, const std::string& type) {
  post([amount, type](C& c) { c.HandleUserEarnedReward(amount, type); });
}
void AdNetworkEvents::onRewardedClosed() {
  post([](C& c) { c.HandleRewardedAdClosed(); });
}

}  // namespace PairuGame
