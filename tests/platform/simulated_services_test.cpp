// The desktop's simulated services: events from the worker thread, fill and failure odds,
// one full-screen ad at a time, rewards paid only when watched to the end, the survey's
// status, and a clean stop with work still queued. Timings are shortened; the tests wait
// for the worker to settle instead of sleeping.
#include "platform/simulated_services.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::ShowResult;
using engine::SimulatedServices;
using engine::TestAdAction;
using engine::TestAdKind;

// Runs the simulated ad networks and survey end to end with short timings and fixed odds. Tests
// call the services as the game would, settle the worker so that delayed events arrive, and play
// the player's part through act. What happened is read from the Recorder, which collects listener
// events, and from screen(), which tells what is showing now. Loading has to finish before a show,
// so settle stands between those steps.
engine::TestAdSettings quick() {
  engine::TestAdSettings s;
  // Odds of 1 for filling and 0 for failing leave nothing to chance; a test changes just the value
  // it is about.
  s.fillRate = s.videoFillRate = s.surveyFillRate = 1;
  s.failureRate = 0;
  s.minLatencySeconds = 0.001;
  s.maxLatencySeconds = 0.005;
  s.interstitialSeconds = s.rewardedSeconds = 0.05;
  return s;
}

/// Records every event with the thread it came on.
class Recorder : public engine::AdNetworkListener {
 public:
  struct Event {
    std::string what;
    std::thread::id thread;
  };
  std::vector<Event> events() const {
    // Events are added on the worker thread while the test reads, so the list is copied under the
    // lock and the caller works on its copy.
    std::lock_guard lock(mutex_);
    return events_;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& e : events()) out.push_back(e.what);
    return out;
  }
  void onBannerLoaded() override { add("banner loaded"); }
  void onBannerFailedToLoad(const std::string& m) override { add("banner failed: " + m); }
  void onInterstitialLoaded() override { add("interstitial loaded"); }
  void onInterstitialOpened() override { add("interstitial opened"); }
  void onInterstitialClosed() override { add("interstitial closed"); }
  void onRewardedLoaded() override { add("rewarded loaded"); }
  void onRewardedFailedToLoad(const std::string& m) override { add("rewarded failed: " + m); }
  void onRewardedOpening() override { add("rewarded opening"); }
  void onRewardedFailedToShow(const std::string& m) override { add("rewarded failed to show: " + m); }
  void onRewardedEarnedReward(double, const std::string& type) override { add("earned " + type); }
  void onRewardedClosed() override { add("rewarded closed"); }

 private:
  void add(std::string what) {
    std::lock_guard lock(mutex_);
    // add runs inside the listener call, so this id is that of the thread which delivered the
    // event.
    events_.push_back({std::move(what), std::this_thread::get_id()});
  }
  // Mutable, because the const events() has to lock it.
  mutable std::mutex mutex_;
  std::vector<Event> events_;
};

struct SimulatedServicesTest : ::testing::Test {
  std::unique_ptr<SimulatedServices> services;
  // Not owned: the ads keep the listener handed to them in start, so this pointer is good only as
  // long as the current services.
  Recorder* recorder = nullptr;

  // May be called again within a test: it replaces the services and starts with an empty Recorder,
  // so earlier events don't show up in later checks.
  void start(const engine::TestAdSettings& settings = quick()) {
    services = std::make_unique<SimulatedServices>(settings);
    auto owned = std::make_unique<Recorder>();
    recorder = owned.get();
    services->ads().setListener(std::move(owned));
  }
  void settle(double horizon = 1) { services->worker().settle(horizon); }
  /// A loaded rewarded video, its load's event already in.
  void loadRewarded() {
    auto& ads = services->ads();
    ads.createRewarded("unit");
    ads.loadRewarded({});
    settle();
    ASSERT_TRUE(ads.isRewardedLoaded());
  }
};

TEST_F(SimulatedServicesTest, LoadsReportFromTheWorkerThread) {
  start();
  auto& ads = services->ads();
  ads.createBanner("b");
  ads.loadBanner({});
  ads.createInterstitial("i");
  ads.loadInterstitial({});
  settle();
  auto events = recorder->events();
  // Just the two loads report; creating an ad unit sends no event.
  ASSERT_EQ(events.size(), 2u);
  for (auto& e : events) EXPECT_NE(e.thread, std::this_thread::get_id()) << e.what;
  EXPECT_TRUE(ads.isInterstitialLoaded());
  EXPECT_FALSE(services->screen().bannerShown) << "loaded, not yet asked to show";
  ads.showBanner();
  EXPECT_TRUE(services->screen().bannerShown);
  EXPECT_EQ(services->screen().bannerUnit, "b");
}

TEST_F(SimulatedServicesTest, NoFillAndFailedShowsAreReported) {
  auto settings = quick();
  // fillRate governs this rewarded load; the video network and the survey have rates of their own.
  settings.fillRate = 0;
  start(settings);
  services->ads().createRewarded("r");
  services->ads().loadRewarded({});
  settle();
  EXPECT_EQ(recorder->names(), std::vector<std::string>{"rewarded failed: No fill"});

  settings.fillRate = 1;
  // A failure rate of 1 hits the show and not the load, so loadRewarded still succeeds.
  settings.failureRate = 1;
  start(settings);
  loadRewarded();
  services->ads().showRewarded();
  settle();
  EXPECT_EQ(recorder->names().back(), "rewarded failed to show: Internal error");
  EXPECT_EQ(services->screen().fullScreen.kind, TestAdKind::None);
}

TEST_F(SimulatedServicesTest, ARewardedVideoPaysAtItsEndAndClosesWhenThePlayerClosesIt) {
  start();
  loadRewarded();
  services->ads().showRewarded();
  // Read before settling: the ad is on the screen as soon as showRewarded returns.
  EXPECT_EQ(services->screen().fullScreen.kind, TestAdKind::Rewarded);
  // Lets the 0.05 second video run to its end. The reward is earned by then, but the ad stays open
  // until the player closes it.
  settle();
  const auto ad = services->screen().fullScreen;
  EXPECT_TRUE(ad.rewardEarned);
  EXPECT_TRUE(ad.closable);
  services->act(TestAdAction::CloseFullScreen);
  settle();
  EXPECT_EQ(recorder->names(), (std::vector<std::string>{"rewarded loaded", "rewarded opening",
                                                         "earned Reward", "rewarded closed"}));
  EXPECT_EQ(services->screen().fullScreen.kind, TestAdKind::None);
}

TEST_F(SimulatedServicesTest, ARewardedVideoClosedEarlyPaysNothing) {
  auto settings = quick();
  // Long enough for the close below to come before the end; with the usual 0.05 seconds the reward
  // might be paid first.
  settings.rewardedSeconds = 0.3;
  start(settings);
  loadRewarded();
  services->ads().showRewarded();
  services->act(TestAdAction::CloseFullScreen);
  settle();
  EXPECT_EQ(recorder->names(),
            (std::vector<std::string>{"rewarded loaded", "rewarded opening", "rewarded closed"}));
}

TEST_F(SimulatedServicesTest, OneFullScreenAdAtATimeAndAnInterstitialClosesOnlyAfterItsCountdown) {
  auto settings = quick();
  // Far beyond the one second horizon of settle, so the countdown is still running when settle
  // returns.
  settings.interstitialSeconds = 30;
  start(settings);
  auto& ads = services->ads();
  ads.createInterstitial("i");
  ads.loadInterstitial({});
  loadRewarded();
  ads.showInterstitial();
  // Refused because the interstitial is up. The refusal is reported to the rewarded ad, and the
  // interstitial stays on the screen.
  ads.showRewarded();
  settle();
  EXPECT_EQ(recorder->names().back(), "rewarded failed to show: Another ad is showing");
  EXPECT_FALSE(services->screen().fullScreen.closable);
  services->act(TestAdAction::CloseFullScreen);
  EXPECT_EQ(services->screen().fullScreen.kind, TestAdKind::Interstitial) << "not closable yet";
}

TEST_F(SimulatedServicesTest, TheVideoAdNetworkFinishesOnlyAWatchedVideo) {
  auto settings = quick();
  settings.rewardedSeconds = 0.2;
  start(settings);
  auto& video = services->videoAds();
  // Nothing was asked to load: this network gets its video ready by itself, within the latency.
  settle(settings.maxLatencySeconds + 0.5);
  ASSERT_TRUE(video.isReady("rewardedVideo"));
  std::vector<ShowResult> results;
  std::mutex mutex;
  // The callback holds results and mutex by reference, so each show is followed by a settle before
  // these locals go out of scope.
  auto record = [&](ShowResult r) {
    std::lock_guard lock(mutex);
    results.push_back(r);
  };
  video.show("rewardedVideo", record);
  EXPECT_EQ(services->screen().fullScreen.kind, TestAdKind::RewardedVideo);
  services->act(TestAdAction::CloseFullScreen);  // at once: skipped
  // Brings in both the skipped result and the next video's loading.
  settle(settings.maxLatencySeconds + 0.5);
  ASSERT_TRUE(video.isReady("rewardedVideo")) << "the next video gets ready";
  video.show("rewardedVideo", record);
  settle();
  services->act(TestAdAction::CloseFullScreen);
  settle();
  // An unknown placement still gets an answer, Failed, so a caller waiting for a result isn't left
  // hanging.
  video.show("noSuchPlacement", record);
  settle();
  std::lock_guard lock(mutex);
  EXPECT_EQ(results,
            (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Finished, ShowResult::Failed}));
}

TEST_F(SimulatedServicesTest, ASurveyTurnsUpShowsAndEndsCompletedOrRejected) {
  start();
  auto& survey = services->survey();
  survey.initialize("key", {});
  // Called before the survey has arrived: the request is remembered, and the survey appears once
  // it is there.
  survey.show();
  settle();
  EXPECT_TRUE(survey.isPresent());
  EXPECT_TRUE(services->screen().surveyShown);
  services->act(TestAdAction::CompleteSurvey);
  EXPECT_TRUE(survey.isCompleted());
  EXPECT_FALSE(survey.isPresent());
  EXPECT_FALSE(services->screen().surveyShown);

  // The status outlasts the survey, so it is cleared before the second round; otherwise
  // isCompleted would still answer for the first.
  survey.resetStatus();
  survey.initialize("key", {});
  EXPECT_FALSE(survey.isCompleted());
  survey.show();
  settle();
  // The back key counts as a rejection and returns true because the survey used it. With no survey
  // open it returns false, leaving the key to others.
  EXPECT_TRUE(survey.onBackKey());
  EXPECT_TRUE(survey.isRejected());
  EXPECT_FALSE(survey.isPresent());
  EXPECT_FALSE(survey.onBackKey()) << "nothing is open any more";
}

TEST_F(SimulatedServicesTest, StoppingWithWorkStillQueuedIsClean) {
  auto settings = quick();
  // With both latencies at 30 seconds, the load and the survey can't have run by the time
  // pending() is read.
  settings.minLatencySeconds = settings.maxLatencySeconds = 30;
  start(settings);
  services->ads().createRewarded("r");
  services->ads().loadRewarded({});
  services->survey().initialize("key", {});
  EXPECT_GT(services->worker().pending(), 0u);
  services.reset();  // joins the worker; nothing of the queued work runs
  SUCCEED();
}

}  // namespace
