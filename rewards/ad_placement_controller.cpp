/*
 * Runs the game's ads from one controller that outlives scene loads: it requests banner,
 * interstitial and rewarded ads from the ad network and turns to a second video network when an
 * interstitial or rewarded ad is not loaded. Results come back through the main queue to the
 * Handle methods. The record in rewardedShow_ ties a rewarded video to the network showing it and
 * to the reward controller that asked, so one show pays at most once.
 */
#include "rewards/ad_placement_controller.h"

#include <charconv>
#include <memory>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "rewards/ad_network_events.h"
#include "rewards/video_reward_controller.h"

namespace PairuGame {

using engine::Log;

// ---- lifecycle ----------------------------------------------------------------------------

void AdPlacementController::onCreate() {
  if (auto* first = instance.get(); first && first != this) {
    // The controller of an earlier scene carries on; this copy goes before it starts.
    duplicate_ = true;
    engine().destroy(object());
  }
}

void AdPlacementController::onStart() {
  // The copy refused in onCreate must not take over the instance or replace the listener of the
  // controller that stays.
  if (duplicate_) return;
  engine().keepAcrossLoads(object());
  instance = this;
  // The listener goes in before the first requests, so their load events are not missed.
  listen();
  InitAds();
}

void AdPlacementController::onDestroy() {
  // Destroying a duplicate ends here; otherwise it would clear the surviving controller's instance
  // and cut off its events.
  if (instance.get() != this) return;
  instance = nullptr;
  // Once this returns the network calls nothing of ours; what it already queued finds the
  // controller gone and is dropped.
  if (auto* ads = network()) ads->setListener(nullptr);
}

// May be null, as may the video network, so callers test the result before use.
engine::AdNetwork* AdPlacementController::network() const { return engine().services().adNetwork; }

engine::VideoAdNetwork* AdPlacementController::videoNetwork() const {
  return engine().services().videoAdNetwork;
}

void AdPlacementController::listen() {
  // The network owns the listener. The listener holds a handle to this controller rather than
  // owning it.
  if (auto* ads = network())
    ads->setListener(std::make_unique<AdNetworkEvents>(engine().mainQueue().poster(), this));
}

// ---- operations ---------------------------------------------------------------------------

void AdPlacementController::InitAds() {
  // This also runs again from the show methods when an ad is not loaded, so the requests below
  // have to cope with ads that already exist.
  if (auto* ads = network()) {
    ads->setPauseAppDuringFullScreenAds(true);
    ads->initialize(Android_ID);
  }
  CreateAndLoadRewardedAd();
  RequestBanner();
  RequestInterstitial();
  // HandleAdLoaded also shows the banner when its load is reported; this delayed call does not
  // depend on that event.
  invoke(3.5, [this] { ShowBanner(); });
}

engine::AdRequest AdPlacementController::CreateAdRequest() const {
  engine::AdRequest request;
  request.testDevices = {"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"};
  request.keywords = {"game"};
  request.gender = engine::AdGender::Male;
  request.birthday = engine::AdBirthday{1985, 1, 1};
  request.childDirected = engine::ChildDirected::No;
  request.extras["color_bg"] = "9B30FF";
  return request;
}

void AdPlacementController::RequestBanner() {
  auto* ads = network();
  if (!ads) return;
  // A repeated request replaces the old banner instead of adding a second one. The flag records
  // that a banner was created, not that it has loaded.
  if (bannerView) ads->destroyBanner();
  ads->createBanner(Banner_ID);
  bannerView = true;
  ads->loadBanner(CreateAdRequest());
}

void AdPlacementController::RequestInterstitial() {
  auto* ads = network();
  if (!ads) return;
  if (interstitial) ads->destroyInterstitial();
  ads->createInterstitial(Interstitial_ID);
  interstitial = true;
  ads->loadInterstitial(CreateAdRequest());
}

void AdPlacementController::CreateAndLoadRewardedAd() {
  auto* ads = network();
  if (!ads) return;
  ads->createRewarded(VideoReward_ID);
  // Says only that a rewarded ad was created; whether it can be shown is asked of the network each
  // time.
  rewardedAd = true;
  ads->loadRewarded(CreateAdRequest());
}

void AdPlacementController::LoadVideoReward() { CreateAndLoadRewardedAd(); }

void AdPlacementController::ShowBanner() {
  // Does nothing until a banner has been created, so timers and event handlers may call it at any
  // moment.
  if (auto* ads = network(); ads && bannerView) ads->showBanner();
}

void AdPlacementController::HideBanner() {
  if (auto* ads = network(); ads && bannerView) ads->hideBanner();
}

void AdPlacementController::ShowInterstitial() {
  auto* ads = network();
  if (ads && interstitial && ads->isInterstitialLoaded()) {
    ads->showInterstitial();
    // Queues the load of the next interstitial for a little after this one is shown.
    startRoutine(DelayLoadInterstitial());
    return;
  }
  // Without a loaded interstitial the ads are requested afresh and the video network is tried
  // after 0.7. The delayed ShowBanner in InitAds comes at 3.5, so the banner is not brought back
  // by that timer before the video attempt.
  HideBanner();
  InitAds();
  startRoutine(DelayShowVideoInter());
}

// Loads into the interstitial already created, where RequestInterstitial destroys and recreates
// it.
void AdPlacementController::LoadInterstitial() {
  if (auto* ads = network(); ads && interstitial) ads->loadInterstitial(CreateAdRequest());
}

void AdPlacementController::ShowRewardedAd() {
  auto* ads = network();
  if (ads && rewardedAd && ads->isRewardedLoaded()) {
    // Recorded before the show starts, so that the reward report finds an open show with the right
    // requester.
    openRewardedShow(Via::AdNetwork);
    ads->showRewarded();
    return;
  }
  // The new requests serve a later call; this one goes straight to the video network. If that has
  // no video ready either, nothing is shown and no new show is opened.
  InitAds();
  CreateAndLoadRewardedAd();
  ShowVideoAd();
}

void AdPlacementController::ShowInterstitialVideo() {
  auto* video = videoNetwork();
  if (!video || !video->isReady(kInterstitialVideo)) return;
  // The callback keeps a handle, not a bare pointer, and looks it up inside the queued task, so a
  // result that arrives after the controller is destroyed is dropped.
  video->show(kInterstitialVideo, [queue = engine().mainQueue().poster(),
                                   self = engine::Ref<AdPlacementController>(this)](engine::ShowResult r) {
    queue.post([self, r] {
      if (auto* c = self.get()) c->HandleShowResultInter(r);
    });
  });
}

void AdPlacementController::ShowVideoAd() {
  auto* video = videoNetwork();
  if (!video || !video->isReady(kRewardedVideo)) return;
  // Opened only once a video is ready, so a failed attempt leaves the earlier record as it was.
  openRewardedShow(Via::VideoAdNetwork);
  video->show(kRewardedVideo, [queue = engine().mainQueue().poster(),
                               self = engine::Ref<AdPlacementController>(this)](engine::ShowResult r) {
    queue.post([self, r] {
      if (auto* c = self.get()) c->HandleShowResultVideo(r);
    });
  });
}

void AdPlacementController::ShowVideo() { ShowVideoAd(); }

engine::Routine AdPlacementController::DelayLoadInterstitial() {
  co_await engine::wait(1);
  LoadInterstitial();
}

engine::Routine AdPlacementController::DelayShowVideoInter() {
  co_await engine::wait(0.7);
  ShowInterstitialVideo();
}

// ---- the reward of a shown video ----------------------------------------------------------

void AdPlacementController::openRewardedShow(Via via) {
  // Replaces the record of any earlier show and starts unpaid. The requester is the reward
  // controller in place now, not the one present when the result arrives.
  rewardedShow_ = RewardedShow{via, VideoRewardController::instance, false};
}

void AdPlacementController::payReward(Via via) {
  // A network that reports a reward twice, or a report from the network that is not
  // showing the video, pays nothing more.
  if (!rewardedShow_ || rewardedShow_->via != via || rewardedShow_->paid) return;
  // Marked before the requester is checked, so a report that arrives after a scene change uses up
  // the show as well.
  rewardedShow_->paid = true;
  // Only the scene that asked is paid: after the player has left it, the reward is dropped.
  auto* rewards = rewardedShow_->requester.get();
  // If scene A asked and scene B's reward controller is now the instance, the two pointers differ
  // and nothing is paid.
  if (rewards && rewards == VideoRewardController::instance.get()) rewards->FinishVideoADS();
}

// Closes only a show of the same network: a late failure from the ad network leaves a video opened
// through the video network able to pay.
void AdPlacementController::endRewardedShow(Via via) {
  if (rewardedShow_ && rewardedShow_->via == via) rewardedShow_.reset();
}

// ---- event handlers -----------------------------------------------------------------------

void AdPlacementController::HandleAdLoaded() {
  ShowBanner();
  Log::info("HandleAdLoaded event received");
}

void AdPlacementController::HandleAdFailedToLoad(const std::string& message) {
  ShowBanner();
  Log::info("HandleFailedToReceiveAd event received with message: " + message);
}

void AdPlacementController::HandleAdOpened() { Log::info("HandleAdOpened event received"); }
void AdPlacementController::HandleAdClosed() { Log::info("HandleAdClosed event received"); }
void AdPlacementController::HandleAdLeftApplication() { Log::info("HandleAdLeftApplication event received"); }

void AdPlacementController::HandleInterstitialLoaded() {
  Log::info("HandleInterstitialLoaded event received");
}

void AdPlacementController::HandleInterstitialFailedToLoad(const std::string& message) {
  Log::info("HandleInterstitialFailedToLoad event received with message: " + message);
}

void AdPlacementController::HandleInterstitialOpened() {
  Log::info("HandleInterstitialOpened event received");
}
void AdPlacementController::HandleInterstitialClosed() {
  Log::info("HandleInterstitialClosed event received");
}

void AdPlacementController::HandleInterstitialLeftApplication() {
  Log::info("HandleInterstitialLeftApplication event received");
}

void AdPlacementController::HandleRewardedAdLoaded() { Log::info("HandleRewardedAdLoaded event received"); }

void AdPlacementController::HandleRewardedAdFailedToLoad(const std::string& message) {
  Log::info("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void AdPlacementController::HandleRewardedAdOpening() { Log::info("HandleRewardedAdOpening event received"); }

void AdPlacementController::HandleRewardedAdFailedToShow(const std::string& message) {
  Log::info("HandleRewardedAdFailedToShow event received with message: " + message);
  // Nothing was watched, so the record is dropped before a fresh ad is loaded.
  endRewardedShow(Via::AdNetwork);
  CreateAndLoadRewardedAd();
}

// Gives the shortest text that reads back as the same number, whatever the locale: 10.0 becomes
// "10" and 0.5 stays "0.5". The buffer has room for any double in this form.
std::string AdPlacementController::amountText(double amount) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, amount);
  return ec == std::errc() ? std::string(text, end) : std::string("?");
}

void AdPlacementController::HandleUserEarnedReward(double amount, const std::string& type) {
  Log::info("HandleRewardedAdRewarded event received for " + amountText(amount) + " " + type);
  payReward(Via::AdNetwork);
  invoke(1, [this] { LoadVideoReward(); });
}

// The show is not ended here, so a reward reported after the close is still paid.
void AdPlacementController::HandleRewardedAdClosed() {
  Log::info("HandleRewardedAdClosed event received");
  CreateAndLoadRewardedAd();
}

namespace {
void logResult(engine::ShowResult result) {
  switch (result) {
    case engine::ShowResult::Failed: Log::error("The ad failed to be shown."); return;
    case engine::ShowResult::Skipped: Log::info("The ad was skipped before reaching the end."); return;
    case engine::ShowResult::Finished: Log::info("The ad was successfully shown."); return;
  }
}
}  // namespace

// Interstitial videos carry no reward, so the result is only logged.
void AdPlacementController::HandleShowResultInter(engine::ShowResult result) { logResult(result); }

void AdPlacementController::HandleShowResultVideo(engine::ShowResult result) {
  logResult(result);
  // A skipped or failed video drops the record, so a later report for it finds nothing to pay.
  if (result == engine::ShowResult::Finished)
    payReward(Via::VideoAdNetwork);
  else
    endRewardedShow(Via::VideoAdNetwork);
}

}  // namespace PairuGame
