// Rewarded videos under load: a network that reports every earned reward several times from
// eight threads at once, while the main loop runs, while the level is paused, across a scene
// change and after the play scene is gone. Each shown video grants exactly once while its
// play scene lives, never after, and the stored stock is the one the HUD shows.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/app_config.h"
#include "rewards/ad_placement_controller.h"
#include "rewards/video_reward_controller.h"
#include "screens/ad_placement_object.h"
#include "tests/screens/play_panels_fixture.h"

using namespace PairuGame;

namespace {

/// An ad network that always has a rewarded video and reports it from many threads.
class ThreadedAdNetwork : public engine::AdNetwork {
 public:
  void setListener(std::unique_ptr<engine::AdNetworkListener> listener) override {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
  }
  void setPauseAppDuringFullScreenAds(bool) override {}
  void initialize(const std::string&) override {}
  void createBanner(const std::string&) override {}
  void loadBanner(const engine::AdRequest&) override {}
  void showBanner() override {}
  void hideBanner() override {}
  void destroyBanner() override {}
  void createInterstitial(const std::string&) override {}
  void loadInterstitial(const engine::AdRequest&) override {}
  bool isInterstitialLoaded() const override { return false; }
  void showInterstitial() override {}
  void destroyInterstitial() override {}
  void createRewarded(const std::string&) override {}
  void loadRewarded(const engine::AdRequest&) override {}
  bool isRewardedLoaded() const override { return true; }
  void showRewarded() override { ++shows; }

  /// Starts `threads` threads that each report the reward `times` times and then the close.
  std::vector<std::thread> report(int threads, int times) {
    std::vector<std::thread> out;
    for (int t = 0; t < threads; ++t)
      out.emplace_back([this, times] {
        for (int i = 0; i < times; ++i)
          call([](engine::AdNetworkListener& l) { l.onRewardedEarnedReward(1, "Reward"); });
        call([](engine::AdNetworkListener& l) { l.onRewardedClosed(); });
      });
    return out;
  }
  std::atomic<int> shows{0};

 private:
  template <class Fn>
  void call(Fn fn) {
    std::lock_guard lock(mutex_);
    if (listener_) fn(*listener_);
  }
  std::mutex mutex_;
  std::unique_ptr<engine::AdNetworkListener> listener_;
};

struct RewardedStress : PairuGame::testing::PlayPanelsFixture {
  static constexpr int kThreads = 8, kReports = 3;
  ThreadedAdNetwork network;

  // The network goes before the host's engine: the engine must not call it on its way out.
  ~RewardedStress() override { e.setServices({}); }
  void SetUp() override {
    PlayPanelsFixture::SetUp();
    e.setServices({&network, nullptr, nullptr});
    sceneExtras = [](engine::Engine& eng) { addAdPlacementObject(eng, AppConfig{}); };
  }
  /// Asks for a hint video and lets the network report it while the main loop runs; `first`
  /// runs once the reports have started, before the next frame.
  void watchAndReport(const std::function<void()>& first = {}) {
    VideoRewardController::instance->ShowRewardVideo("Hint");
    auto reporters = network.report(kThreads, kReports);
    if (first) first();
    for (int frame = 0; frame < 5; ++frame) e.advance(0.02);
    for (auto& t : reporters) t.join();
    e.advance(0.04);
  }
  int stored() { return GlobalValue::HINT("Classic Easy"); }
};

TEST_F(RewardedStress, EveryShownVideoGrantsExactlyOnceWhileItsSceneLives) {
  load();
  play();
  gm->HintLeft = 0;
  int granted = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const bool paused = round % 3 == 1;
    if (paused) menu->Pause();
    watchAndReport();
    ++granted;
    ASSERT_EQ(gm->HintLeft, granted);
    ASSERT_EQ(stored(), granted);
    if (paused) {
      EXPECT_FALSE(gm->isPlaying) << "a grant under the pause panel keeps the clock held";
      menu->Pause();
      EXPECT_TRUE(gm->isPlaying);
    }
  }
  EXPECT_EQ(network.shows.load(), granted);
  e.advance(0.02);
  EXPECT_EQ(text(hud->hint), std::to_string(stored())) << "the stock shown is the stock stored";
}

TEST_F(RewardedStress, AcrossASceneChangeAndAfterTheSceneIsGoneNothingIsGrantedOrCalled) {
  load();
  play();
  gm->HintLeft = 0;
  watchAndReport();
  ASSERT_EQ(stored(), 1);

  // The level is left for a new play scene while the reports come in: the queue is drained
  // only by the next frame, so every report finds the new scene.
  watchAndReport([this] { ASSERT_TRUE(e.loadSceneNow("PlayP")); });
  gm = GameManager::Instance.get();
  EXPECT_EQ(gm->HintLeft, 0) << "the new scene was not paid for the old scene's video";
  EXPECT_EQ(stored(), 1);

  // No play scene at all.
  VideoRewardController::instance->ShowRewardVideo("Hint");
  auto reporters = network.report(kThreads, kReports);
  ASSERT_TRUE(e.loadSceneNow("HomeP"));
  for (int frame = 0; frame < 5; ++frame) e.advance(0.02);
  for (auto& t : reporters) t.join();
  e.advance(1.1);
  EXPECT_FALSE(VideoRewardController::instance);
  EXPECT_EQ(stored(), 1);
  EXPECT_TRUE(AdPlacementController::instance) << "the ad side carries on";
}

}  // namespace
