/*
 * Acts as an ad network held in memory, with one slot per kind of ad, a list of waiting loads and
 * at most one full-screen ad up. Creating an ad puts a freshly numbered one in its slot, and
 * loading queues a request against that number. completeDueLoads later settles the request by the
 * fill setting and tells the listener. Showing a full-screen ad uses up its load, and the ad stays
 * up until endShowing reports how it ended.
 */
#include "platform/headless/scripted_ad_network.h"

#include <utility>

#include "platform/log.h"

namespace engine {

ScriptedAdNetwork::ScriptedAdNetwork(ScriptedClock clock) : clock_(std::move(clock)) {}

void ScriptedAdNetwork::setListener(std::unique_ptr<AdNetworkListener> listener) {
  listener_ = std::move(listener);
}

void ScriptedAdNetwork::initialize(const std::string& /*appId*/) { ++inits_; }

void ScriptedAdNetwork::deliver(const Event& event) {
  if (listener_) event(*listener_);
}

// The event is stored even when no listener is set, so a later repeat can still deliver it.
void ScriptedAdNetwork::deliverRewarded(Event event) {
  lastRewarded_ = std::move(event);
  deliver(lastRewarded_);
}

bool ScriptedAdNetwork::repeatLastRewardedEvent() {
  if (!lastRewarded_) return false;
  deliver(lastRewarded_);
  return true;
}

// Replaces whatever the slot held. Numbers start at 1 and are not reused, so a load queued for ad
// 1 no longer matches once ad 2 takes the slot.
void ScriptedAdNetwork::create(Kind kind, const std::string& unitId) {
  object(kind) = AdObject{nextObject_++, unitId, false, false};
}

void ScriptedAdNetwork::load(Kind kind) {
  const AdObject& ad = object(kind);
  if (!ad.id) {
    Log::error("ad network: a load was asked for before its ad was made");
    return;
  }
  ++requests_[index(kind)];
  pending_.push_back({kind, ad.id, clock_.frame ? clock_.frame() : 0});
}

void ScriptedAdNetwork::completeDueLoads() {
  const int64_t now = clock_.frame ? clock_.frame() : 0;
  std::vector<PendingLoad> due;
  // A load asked for in frame 7 stays queued while frame 7 runs and comes due in frame 8. Without
  // a frame clock both values are 0, so nothing comes due.
  std::erase_if(pending_, [&](const PendingLoad& p) {
    if (p.askedInFrame >= now) return false;
    due.push_back(p);
    return true;
  });
  // Due loads have already left the queue, so a listener that asks for another load here only adds
  // to pending_ and does not disturb this loop.
  for (const PendingLoad& p : due) complete(p);
}

void ScriptedAdNetwork::complete(const PendingLoad& p) {
  AdObject& current = object(p.kind);
  const bool isCurrent = current.id == p.object;
  // A destroyed banner or interstitial reports nothing; a replaced rewarded video is not
  // destroyed, so its load still reports.
  if (!isCurrent && p.kind != Kind::Rewarded) return;
  // Fill is read on completion, so a change made after the request still decides its outcome.
  const bool fill = fill_[index(p.kind)];
  if (isCurrent) current.loaded = fill;
  const Kind kind = p.kind;
  // Kind and fill are captured by value, so a repeated event reports the same result even if the
  // fill setting has changed since.
  const Event event = [kind, fill](AdNetworkListener& l) { reportLoad(l, kind, fill); };
  if (kind == Kind::Rewarded)
    deliverRewarded(event);
  else
    deliver(event);
}

void ScriptedAdNetwork::createBanner(const std::string& unitId) { create(Kind::Banner, unitId); }
void ScriptedAdNetwork::loadBanner(const AdRequest&) { load(Kind::Banner); }
void ScriptedAdNetwork::showBanner() { object(Kind::Banner).shown = true; }
void ScriptedAdNetwork::hideBanner() { object(Kind::Banner).shown = false; }
void ScriptedAdNetwork::destroyBanner() { object(Kind::Banner) = AdObject{}; }

std::string ScriptedAdNetwork::bannerState() const {
  const AdObject& banner = objects_[index(Kind::Banner)];
  // The shown flag can be set on an empty slot, so the number is checked first.
  if (!banner.id) return "none";
  return banner.shown ? "shown" : "hidden";
}

void ScriptedAdNetwork::createInterstitial(const std::string& unitId) { create(Kind::Interstitial, unitId); }
void ScriptedAdNetwork::loadInterstitial(const AdRequest&) { load(Kind::Interstitial); }
bool ScriptedAdNetwork::isInterstitialLoaded() const { return objects_[index(Kind::Interstitial)].loaded; }
void ScriptedAdNetwork::destroyInterstitial() { object(Kind::Interstitial) = AdObject{}; }

void ScriptedAdNetwork::startShowing(const std::string& what) {
  showing_ = what;
  shownAt_ = clock_.seconds ? clock_.seconds() : 0;
}

void ScriptedAdNetwork::showInterstitial() {
  AdObject& ad = object(Kind::Interstitial);
  // Only one full-screen ad can be up; an interstitial that cannot show says nothing.
  if (!ad.loaded || !showing_.empty() || (otherAdShowing && otherAdShowing())) return;
  // One load pays for one showing; the next needs another load.
  ad.loaded = false;
  startShowing("interstitial");
  deliver([](AdNetworkListener& l) { l.onInterstitialOpened(); });
}

void ScriptedAdNetwork::createRewarded(const std::string& unitId) { create(Kind::Rewarded, unitId); }
void ScriptedAdNetwork::loadRewarded(const AdRequest&) { load(Kind::Rewarded); }
bool ScriptedAdNetwork::isRewardedLoaded() const { return objects_[index(Kind::Rewarded)].loaded; }

void ScriptedAdNetwork::showRewarded() {
  AdObject& ad = object(Kind::Rewarded);
  // Unlike the interstitial, a refused rewarded video reports its failure, and a missing load is
  // reported ahead of another ad being up.
  if (!ad.loaded) {
    deliverRewarded([](AdNetworkListener& l) { l.onRewardedFailedToShow("Ad not ready"); });
    return;
  }
  if (!showing_.empty() || (otherAdShowing && otherAdShowing())) {
    deliverRewarded([](AdNetworkListener& l) { l.onRewardedFailedToShow("Another ad is showing"); });
    return;
  }
  ad.loaded = false;
  startShowing("rewarded");
  deliverRewarded([](AdNetworkListener& l) { l.onRewardedOpening(); });
}

// Returns an empty string on success. A result that does not suit the ad leaves it showing and
// sends no event.
std::string ScriptedAdNetwork::endShowing(const std::string& result) {
  if (showing_ == "interstitial") {
    if (result != "closed") return "the interstitial can only be closed";
    // Cleared before the event goes out, so this ad no longer blocks one the listener shows in
    // response.
    showing_.clear();
    deliver([](AdNetworkListener& l) { l.onInterstitialClosed(); });
    return "";
  }
  if (showing_ != "rewarded") return "no ad is showing";
  if (result == "earned") {
    showing_.clear();
    // The reward comes before the close, which leaves the close as the event that
    // repeatLastRewardedEvent would send again.
    deliverRewarded([](AdNetworkListener& l) { l.onRewardedEarnedReward(1, "Reward"); });
    deliverRewarded([](AdNetworkListener& l) { l.onRewardedClosed(); });
  } else if (result == "closed") {
    showing_.clear();
    deliverRewarded([](AdNetworkListener& l) { l.onRewardedClosed(); });
  } else if (result == "failed") {
    showing_.clear();
    deliverRewarded([](AdNetworkListener& l) { l.onRewardedFailedToShow("Internal error"); });
  } else {
    return "the rewarded video ends earned, closed or failed";
  }
  return "";
}

}  // namespace engine
