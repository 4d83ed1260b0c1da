// The ad placements: one controller for the whole run, one grant per shown video into the
// scene that asked for it, events handed to the main loop, and no harm without networks.
#include "rewards/ad_placement_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "game/app_config.h"
#include "platform/headless/headless_host.h"
#include "rewards/ad_network_events.h"
#include "rewards/video_reward_controller.h"
#include "screens/ad_placement_object.h"
#include "tests/screens/play_panels_fixture.h"

using namespace PairuGame;
using engine::ShowResult;

namespace {

// Tests set up their own state and call load() themselves, so a test can change the scripted
// networks before any ad is requested.
struct AdPlacementControllerTest : PairuGame::testing::PlayPanelsFixture {
  engine::ScriptedServices& services = host.services();

  void SetUp() override {
    PlayPanelsFixture::SetUp();
    AppConfig config;
    config.ads = {{"androidAppId", "app"}, {"bannerId", "banner"}, {"rewardedId", "rewarded"}};
    // The lambda copies config because it runs when a scene is built, after SetUp has returned and
    // the local is gone.
    sceneExtras = [config](engine::Engine& eng) { addAdPlacementObject(eng, config); };
  }
  AdPlacementController& ads() { return *AdPlacementController::instance; }
  /// Play with no hints left and a hint video on screen.
  void watchingAHintVideo() {
    // The stock is set to zero so that HintLeft afterwards equals the number of grants.
    load();
    play();
    gm->HintLeft = 0;
    e.advance(0.02);  // the first loads come in
    ASSERT_TRUE(AdPlacementController::instance);
    VideoRewardController::instance->ShowRewardVideo("Hint");
    ASSERT_EQ(services.showing(), "rewarded");
  }
  // Cast to int so that comparing with a plain literal does not mix signed and unsigned.
  int controllers() { return static_cast<int>(e.findAll<AdPlacementController>().size()); }
};

TEST_F(AdPlacementControllerTest, TheFirstControllerCarriesOnAndLaterCopiesRemoveThemselves) {
  load();
  // Kept only to compare identity: if a later copy took over, instance would point elsewhere even
  // though the count was still one.
  AdPlacementController* first = AdPlacementController::instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(services.ads().inits(), 1);
  // HomeP comes twice so that returning to a scene already visited is covered as well.
  for (const char* scene : {"HomeP", "PlayP", "HomeP"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(e.loadSceneNow(scene));
    // The frames give a copy that came with the new scene time to remove itself before controllers
    // are counted.
    e.advance(0.1);
    EXPECT_EQ(AdPlacementController::instance.get(), first);
    EXPECT_EQ(controllers(), 1);
  }
  // Still the totals from the first load: three scene changes brought no second initialisation and
  // no second banner request.
  EXPECT_EQ(services.ads().inits(), 1);
  EXPECT_EQ(services.ads().requests(engine::ScriptedAdNetwork::Kind::Banner), 1);
  EXPECT_EQ(services.ads().bannerState(), "shown");
}

TEST_F(AdPlacementControllerTest, OneShownVideoGrantsOnceHoweverOftenItIsReported) {
  watchingAHintVideo();
  ASSERT_EQ(services.endShowing("earned"), "");
  ASSERT_TRUE(services.ads().repeatLastRewardedEvent());  // closed, again
  // Network events wait in the main loop's queue, so the grant lands only once a frame has run.
  e.advance(0.02);
  // The network reports the same reward again, and the other network claims the video too.
  ads().HandleUserEarnedReward(1, "Reward");
  // Both reports go straight to the controller, past the queue, so the controller itself has to
  // refuse them.
  ads().HandleShowResultVideo(ShowResult::Finished);
  e.advance(0.02);
  EXPECT_EQ(gm->HintLeft, 1);
  // HintLeft is the scene's count and GlobalValue the stored one; a grant has to reach both, once.
  EXPECT_EQ(GlobalValue::HINT("Classic Easy"), 1);

  // The next video pays again, and only once.
  VideoRewardController::instance->ShowRewardVideo("Hint");
  // The block on repeated reports must end with the next shown video: the stock goes from 1 to 2,
  // neither staying at 1 nor reaching 3.
  ASSERT_EQ(services.showing(), "rewarded");
  services.endShowing("earned");
  e.advance(0.02);
  ads().HandleUserEarnedReward(1, "Reward");
  EXPECT_EQ(gm->HintLeft, 2);
}

TEST_F(AdPlacementControllerTest, TheVideoAdNetworksRewardPaysOnlyWhenFinished) {
  // With no fill here, the request falls to the other network. Both switches are set before load()
  // because the first loads happen in the frames after it.
  services.ads().setFill(engine::ScriptedAdNetwork::Kind::Rewarded, false);
  services.videoAds().setReady(AdPlacementController::kRewardedVideo, true);
  load();
  play();
  gm->SwapLeft = 0;
  // The numbers are running totals, not amounts per video. The paying result comes last, so a
  // wrong payment for skipped or failed would show as 1 too early.
  for (auto [result, swaps] : {std::pair{"skipped", 0}, std::pair{"failed", 0}, std::pair{"earned", 1}}) {
    SCOPED_TRACE(result);
    VideoRewardController::instance->ShowRewardVideo("Swap");
    // Also proves that a skipped or failed video does not block the next one.
    ASSERT_EQ(services.showing(), "rewardedVideo");
    services.endShowing(result);
    e.advance(0.02);
    EXPECT_EQ(gm->SwapLeft, swaps);
  }
  // An earned report from the ad network, which showed nothing, pays nothing more.
  ads().HandleUserEarnedReward(1, "Reward");
  EXPECT_EQ(gm->SwapLeft, 1);
}

TEST_F(AdPlacementControllerTest, ARewardForAPlaySceneThatIsGoneIsDroppedButTheNextVideoLoads) {
  watchingAHintVideo();
  ASSERT_TRUE(e.loadSceneNow("HomeP"));
  e.advance(0.02);
  ASSERT_FALSE(VideoRewardController::instance);
  // Counted after the scene change and before the video ends, so the two requests below can only
  // come from its closing.
  const int before = services.ads().requests(engine::ScriptedAdNetwork::Kind::Rewarded);
  services.endShowing("earned");
  e.advance(0.02);
  EXPECT_EQ(GlobalValue::HINT("Classic Easy"), 0);
  EXPECT_EQ(services.ads().requests(engine::ScriptedAdNetwork::Kind::Rewarded), before + 1);  // at closing
  e.advance(1);
  EXPECT_EQ(services.ads().requests(engine::ScriptedAdNetwork::Kind::Rewarded),
            before + 2);  // a second later

  // Earned in a new play scene: that one did not ask, so it is not paid either.
  load();
  play();
  gm->HintLeft = 0;
  e.advance(0.02);
  VideoRewardController::instance->ShowRewardVideo("Hint");
  // The new scene has a reward controller of its own, so a check that merely looked for one would
  // pay the wrong scene.
  ASSERT_TRUE(e.loadSceneNow("PlayP"));
  e.advance(0.02);
  // The fixture's gm was taken from the scene just replaced, so it is fetched again before it is
  // read.
  gm = GameManager::Instance.get();
  // The new scene brings its own stock, so the test compares with what it finds instead of
  // assuming zero.
  const int hints = gm->HintLeft;
  services.endShowing("earned");
  e.advance(0.02);
  EXPECT_EQ(gm->HintLeft, hints);
}

TEST_F(AdPlacementControllerTest, EventsFromAnotherThreadRunOnTheMainLoopOnly) {
  load();
  AdNetworkEvents events(e.mainQueue().poster(), AdPlacementController::instance.get());
  const size_t lines = log.size();
  std::thread network([&] {
    events.onBannerLoaded();
    events.onRewardedFailedToLoad("No fill");
  });
  // Joining first guarantees that both events are posted and that no other thread is running when
  // the log is read.
  network.join();
  EXPECT_EQ(log.size(), lines) << "nothing runs before the main loop drains its queue";
  e.advance(0.02);
  // Fatal, because the two lines below index the log up to lines + 1. The order checked is the
  // order of posting.
  ASSERT_GE(log.size(), lines + 2);
  EXPECT_EQ(log[lines], "HandleAdLoaded event received");
  EXPECT_EQ(log[lines + 1], "HandleRewardedAdFailedToLoad event received with message: No fill");
}

TEST(AdPlacementControllerAlone, EventsForAControllerOrAQueueThatIsGoneAreDropped) {
  // Declared outside the block so that it outlives the host, and with it the engine and the queue
  // it posts to.
  std::optional<AdNetworkEvents> events;
  {
    engine::HeadlessHost host;
    engine::Object& obj = host.engine().createObject("Ads");
    obj.addComponent<AdPlacementController>();
    host.engine().deliverActivation(obj);
    host.advance(0.02);
    ASSERT_TRUE(AdPlacementController::instance);
    events.emplace(host.engine().mainQueue().poster(), AdPlacementController::instance.get());
    host.engine().destroy(obj);
    host.advance(0.02);
    ASSERT_FALSE(AdPlacementController::instance);
    // The controller is gone: its queued events find nobody.
    events->onRewardedEarnedReward(1, "Reward");
    // These still reach a living queue; the frame that follows runs them with the controller
    // destroyed.
    events->onRewardedClosed();
    host.advance(0.02);
  }
  // The engine and its queue are gone too; a late network call is dropped.
  events->onRewardedEarnedReward(1, "Reward");
  // Getting this far without a crash is the real check.
  EXPECT_FALSE(AdPlacementController::instance);
}

TEST(AdPlacementControllerAlone, WithoutAnyNetworkEveryOperationIsHarmless) {
  // Device, audio and store come before the engine that uses them, so they are destroyed after it.
  engine::Device device;
  engine::RecordingAudio audio;
  auto store = engine::makeMemoryStore();
  engine::Engine e(device, audio, *store);
  engine::Object& obj = e.createObject("Ads");
  auto& ads = obj.addComponent<AdPlacementController>();
  e.deliverActivation(obj);
  e.advance(0.1);
  ASSERT_EQ(AdPlacementController::instance.get(), &ads);
  // Pointers to members let one loop call each operation on the same controller, with no ad
  // services ever given to the engine.
  for (void (AdPlacementController::*op)() :
       {&AdPlacementController::InitAds, &AdPlacementController::ShowBanner,
        &AdPlacementController::HideBanner, &AdPlacementController::ShowInterstitial,
        &AdPlacementController::ShowRewardedAd, &AdPlacementController::ShowVideo,
        &AdPlacementController::LoadInterstitial})
    (ads.*op)();
  ads.HandleUserEarnedReward(1, "Reward");
  ads.HandleShowResultVideo(ShowResult::Finished);
  // Long enough for delayed work, such as the reload a second after a video closes, to come due as
  // well.
  e.advance(2);
  EXPECT_FALSE(ads.bannerView);
}

TEST(AdPlacementControllerAlone, EveryRequestCarriesTheSameTargeting) {
  // Building a request needs neither an engine nor activation, so a bare controller will do.
  AdPlacementController ads;
  const engine::AdRequest r = ads.CreateAdRequest();
  EXPECT_EQ(r.testDevices, (std::vector<std::string>{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}));
  EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
  EXPECT_EQ(r.gender, engine::AdGender::Male);
  ASSERT_TRUE(r.birthday);
  // Year, month and day are packed into one number, so a single comparison covers all three.
  EXPECT_EQ(r.birthday->year * 10000 + r.birthday->month * 100 + r.birthday->day, 19850101);
  EXPECT_EQ(r.childDirected, engine::ChildDirected::No);
  EXPECT_EQ(r.extras, (std::map<std::string, std::string>{{"color_bg", "9B30FF"}}));
}

TEST(AdPlacementControllerAlone, TheRewardLineWritesTheAmountInItsShortestForm) {
  // The 10 guards against trimming zeros that belong to the number, and the fractions are exact in
  // binary, so rounding plays no part.
  const std::pair<double, const char*> cases[] = {{1, "1"}, {0.5, "0.5"}, {10, "10"}, {2.25, "2.25"}};
  for (auto [amount, text] : cases) EXPECT_EQ(AdPlacementController::amountText(amount), text);
}

}  // namespace
