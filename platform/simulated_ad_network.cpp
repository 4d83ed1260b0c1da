/*
 * Acts as an ad network with no real ads behind it: what happens to an ad comes out as listener
 * events, run by jobs on the worker. A load notes its ad's id, waits a made-up latency and ends in
 * complete, which draws the outcome and passes it to deliver. A full-screen ad must be loaded, is
 * used up by showing and needs a show number from the stage, which closeFullScreen later releases.
 * mutex_ guards the ads and show numbers, listenerMutex_ the listener alone.
 */
#include "platform/simulated_ad_network.h"

#include <utility>

#include "platform/log.h"

namespace engine {

SimulatedAdNetwork::SimulatedAdNetwork(ServiceWorker& worker, TestAdStage& stage,
                                       const TestAdSettings& settings, std::function<double()> chance)
    : worker_(worker), stage_(stage), settings_(settings), chance_(std::move(chance)) {}

void SimulatedAdNetwork::setListener(std::unique_ptr<AdNetworkListener> listener) {
  // Declared outside the locked block, so the old listener's destructor runs after the lock is
  // released. Taking the lock waits for an event being delivered to end.
  std::unique_ptr<AdNetworkListener> old;
  {
    std::lock_guard lock(listenerMutex_);
    old = std::exchange(listener_, std::move(listener));
  }
}

// Holds the lock for the whole event, which setListener relies on. The listener is looked up now,
// not when the event was queued; with none, the event is dropped.
void SimulatedAdNetwork::deliver(const Event& event) {
  std::lock_guard lock(listenerMutex_);
  if (listener_) event(*listener_);
}

// The job keeps a bare this, so the network must still exist whenever the worker runs it.
void SimulatedAdNetwork::later(double seconds, Event event) {
  worker_.after(seconds, [this, event = std::move(event)] { deliver(event); });
}

double SimulatedAdNetwork::latency() const {
  const double lo = settings_.minLatencySeconds, hi = settings_.maxLatencySeconds;
  // With limits of 0.5 and 1.5 a chance of 0.25 gives 0.75 seconds. Limits that are equal or
  // reversed give minLatencySeconds without a draw.
  return lo + (hi > lo ? (hi - lo) * chance_() : 0);
}

void SimulatedAdNetwork::setPauseAppDuringFullScreenAds(bool pause) {
  // A desktop application keeps running under a full-screen ad, as on Android.
  std::lock_guard lock(mutex_);
  pauseAppDuringFullScreen_ = pause;
}

void SimulatedAdNetwork::initialize(const std::string& /*appId*/) {
  std::lock_guard lock(mutex_);
  ++inits_;
}

int SimulatedAdNetwork::initializations() const {
  std::lock_guard lock(mutex_);
  return inits_;
}

void SimulatedAdNetwork::create(Kind kind, const std::string& unitId) {
  std::lock_guard lock(mutex_);
  // A new id makes loads still under way for the previous ad stale; loaded and shown start afresh.
  objects_[index(kind)] = AdObject{nextObject_++, unitId, false, false};
}

void SimulatedAdNetwork::load(Kind kind) {
  uint64_t id;
  {
    std::lock_guard lock(mutex_);
    id = objects_[index(kind)].id;
  }
  if (!id) {
    Log::error("test ads: a load was asked for before its ad was made");
    return;
  }
  worker_.after(latency(), [this, kind, id] { complete(kind, id); });
}

void SimulatedAdNetwork::complete(Kind kind, uint64_t id) {
  const bool fill = chance_() < settings_.fillRate;
  {
    std::lock_guard lock(mutex_);
    AdObject& current = objects_[index(kind)];
    const bool isCurrent = current.id == id;
    // A destroyed banner or interstitial reports nothing; a replaced rewarded video still does.
    if (!isCurrent && kind != Kind::Rewarded) return;
    // A replaced video's load must not mark its successor as loaded.
    if (isCurrent) current.loaded = fill;
  }
  // This call has let go of mutex_ by now, so the listener may call back into methods that take
  // it.
  deliver([kind, fill](AdNetworkListener& l) { reportLoad(l, kind, fill); });
}

void SimulatedAdNetwork::createBanner(const std::string& unitId) { create(Kind::Banner, unitId); }
void SimulatedAdNetwork::loadBanner(const AdRequest&) { load(Kind::Banner); }

void SimulatedAdNetwork::showBanner() {
  std::lock_guard lock(mutex_);
  // Needs no loaded ad: a banner shown early appears once its load fills.
  objects_[index(Kind::Banner)].shown = true;
}

void SimulatedAdNetwork::hideBanner() {
  std::lock_guard lock(mutex_);
  objects_[index(Kind::Banner)].shown = false;
}

void SimulatedAdNetwork::destroyBanner() {
  std::lock_guard lock(mutex_);
  objects_[index(Kind::Banner)] = AdObject{};
}

bool SimulatedAdNetwork::bannerShown(std::string* unit) const {
  std::lock_guard lock(mutex_);
  const AdObject& banner = objects_[index(Kind::Banner)];
  if (unit) *unit = banner.unit;
  return banner.id && banner.loaded && banner.shown;
}

void SimulatedAdNetwork::createInterstitial(const std::string& unitId) { create(Kind::Interstitial, unitId); }
void SimulatedAdNetwork::loadInterstitial(const AdRequest&) { load(Kind::Interstitial); }

bool SimulatedAdNetwork::isInterstitialLoaded() const {
  std::lock_guard lock(mutex_);
  return objects_[index(Kind::Interstitial)].loaded;
}

void SimulatedAdNetwork::destroyInterstitial() {
  std::lock_guard lock(mutex_);
  objects_[index(Kind::Interstitial)] = AdObject{};
}

void SimulatedAdNetwork::showInterstitial() {
  {
    std::lock_guard lock(mutex_);
    AdObject& ad = objects_[index(Kind::Interstitial)];
    if (!ad.loaded) return;
    // Cleared under the same lock as the check, so two calls cannot both show one loaded ad. It
    // stays used up if the stage refuses.
    ad.loaded = false;
  }
  const uint64_t show = stage_.occupy(TestAdKind::Interstitial, settings_.interstitialSeconds);
  if (!show) return;
  {
    std::lock_guard lock(mutex_);
    interstitialShow_ = show;
  }
  later(0, [](AdNetworkListener& l) { l.onInterstitialOpened(); });
}

void SimulatedAdNetwork::createRewarded(const std::string& unitId) { create(Kind::Rewarded, unitId); }
void SimulatedAdNetwork::loadRewarded(const AdRequest&) { load(Kind::Rewarded); }

bool SimulatedAdNetwork::isRewardedLoaded() const {
  std::lock_guard lock(mutex_);
  return objects_[index(Kind::Rewarded)].loaded;
}

void SimulatedAdNetwork::showRewarded() {
  {
    std::lock_guard lock(mutex_);
    AdObject& ad = objects_[index(Kind::Rewarded)];
    if (!ad.loaded) {
      later(0, [](AdNetworkListener& l) { l.onRewardedFailedToShow("Ad not ready"); });
      return;
    }
    ad.loaded = false;
  }
  if (chance_() < settings_.failureRate) {
    later(0.3, [](AdNetworkListener& l) { l.onRewardedFailedToShow("Internal error"); });
    return;
  }
  const uint64_t show = stage_.occupy(TestAdKind::Rewarded, settings_.rewardedSeconds);
  if (!show) {
    later(0, [](AdNetworkListener& l) { l.onRewardedFailedToShow("Another ad is showing"); });
    return;
  }
  {
    std::lock_guard lock(mutex_);
    rewardedShow_ = show;
  }
  later(0, [](AdNetworkListener& l) { l.onRewardedOpening(); });
  // Watched to the end: the reward, while the video still waits to be closed.
  worker_.after(settings_.rewardedSeconds, [this, show] {
    // The show number ties the reward to this one showing: if earn answers false, no reward is
    // sent.
    if (stage_.earn(show)) deliver([](AdNetworkListener& l) { l.onRewardedEarnedReward(1, "Reward"); });
  });
}

bool SimulatedAdNetwork::owns(uint64_t show) const {
  std::lock_guard lock(mutex_);
  // A refused occupy gives 0, so 0 is never owned.
  return show && (show == interstitialShow_ || show == rewardedShow_);
}

void SimulatedAdNetwork::closeFullScreen(uint64_t show) {
  bool interstitial, rewarded;
  {
    std::lock_guard lock(mutex_);
    interstitial = show && show == interstitialShow_;
    rewarded = show && show == rewardedShow_;
  }
  // Ownership is settled before release is asked, so a show of another owner is left alone. No
  // closed event follows when release answers false.
  if (!(interstitial || rewarded) || !stage_.release(show)) return;
  if (interstitial)
    later(0, [](AdNetworkListener& l) { l.onInterstitialClosed(); });
  else
    later(0, [](AdNetworkListener& l) { l.onRewardedClosed(); });
}

void SimulatedAdNetwork::tapBanner() {
  if (!bannerShown()) return;
  // One event for both calls, so that no other comes between them.
  later(0, [](AdNetworkListener& l) {
    l.onBannerOpened();
    l.onBannerLeftApplication();
  });
  later(1, [](AdNetworkListener& l) { l.onBannerClosed(); });
}

}  // namespace engine
