// The reward grants: what each kind of video gives and stores, the kind remembered across
// grants, and the two ways of leaving an offer without a video.
#include "rewards/video_reward_controller.h"

#include <gtest/gtest.h>

#include "tests/platform/store_test_support.h"
#include "tests/screens/play_panels_fixture.h"

using namespace PairuGame;
using State = GameManager::GameState;

namespace {

struct VideoRewardControllerTest : PairuGame::testing::PlayPanelsFixture {
  VideoRewardController* rewards = nullptr;
  // Each test calls this first, because the controller is reached through its static instance,
  // which is read only after the scene is loaded and play has begun.
  void start() {
    load();
    play();
    rewards = VideoRewardController::instance.get();
    ASSERT_NE(rewards, nullptr);
  }
};

}  // namespace

TEST_F(VideoRewardControllerTest, AHintVideoGivesAndStoresOneHintAndLetsPlayGoOn) {
  start();
  // With no hints left, Hint() makes the offer and stops play, which the grant below then has to
  // undo.
  gm->HintLeft = 0;
  hud->Hint();
  ASSERT_FALSE(gm->isPlaying);
  // The request only sets the kind; the stock changes in FinishVideoADS(). Calling the two back to
  // back plays the part of a video watched to its end.
  rewards->ShowRewardVideo("Hint");
  rewards->FinishVideoADS();
  EXPECT_EQ(gm->HintLeft, 1);
  EXPECT_EQ(GlobalValue::HINT("Classic Easy"), 1);
  EXPECT_TRUE(gm->isPlaying);
  EXPECT_TRUE(GlobalValue::isWatchVideoAds());
  rewards->FinishVideoADS();  // the kind stays until the next request
  EXPECT_EQ(gm->HintLeft, 2);
  rewards->ShowRewardVideo("Swap");
  // Taken after the request and before the grant, so the check measures the grant alone, whatever
  // number of swaps the level started with.
  const int swaps = gm->SwapLeft;
  rewards->FinishVideoADS();
  EXPECT_EQ(gm->SwapLeft, swaps + 1);
  EXPECT_EQ(GlobalValue::SWAP("Classic Easy"), swaps + 1);
}

TEST_F(VideoRewardControllerTest, EachGrantIsSavedInOneStep) {
  start();
  engine::test_support::SaveRecorder saves;
  // Swapped in after start(), so the writes made while loading and starting the level are not
  // counted.
  e.setStore(saves);
  for (const char* kind : {"Hint", "Swap", "Time"}) {
    // Cleared for each kind, so one batch and no loose writes must hold for every grant by itself,
    // not for the sum.
    saves.clearCounts();
    rewards->ShowRewardVideo(kind);
    rewards->FinishVideoADS();
    EXPECT_EQ(saves.batches(), 1) << kind;
    EXPECT_EQ(saves.looseWrites(), 0) << kind;
    EXPECT_GE(saves.writes(), 1) << kind;
  }
  // The recorder is a local and is destroyed when this body ends, before the fixture is torn down,
  // so the engine must be given the host's store again first.
  e.setStore(host.store());
}

TEST_F(VideoRewardControllerTest, NoGrantWithoutARequestOrForAnUnknownKind) {
  start();
  const int hints = gm->HintLeft, swaps = gm->SwapLeft;
  // No kind has been requested yet, so this call has nothing to grant. The second call follows a
  // request for a kind that matches no stock.
  rewards->FinishVideoADS();
  rewards->ShowRewardVideo("Lives");
  rewards->FinishVideoADS();
  EXPECT_EQ(gm->HintLeft, hints);
  EXPECT_EQ(gm->SwapLeft, swaps);
}

TEST_F(VideoRewardControllerTest, ATimeVideoGivesAFreshClockAndNoSecondOffer) {
  start();
  // A short clock makes the offer come quickly: 10.6 seconds of play run past the 10 left.
  gm->Timer = 10;
  e.advance(10.6);
  ASSERT_TRUE(shown(hud->AddTimeMenu));
  rewards->ShowRewardVideo("Time");
  rewards->FinishVideoADS();
  EXPECT_FALSE(shown(hud->AddTimeMenu));
  EXPECT_EQ(gm->Timer, 201);
  EXPECT_TRUE(hud->buyTimed);
  EXPECT_TRUE(gm->isPlaying);
  e.advance(200);
  EXPECT_EQ(gm->State, State::Playing);
  // 200 seconds have gone from a clock of 201, and 1.6 more take the total to 201.6. As buyTimed
  // is already set, running out now ends the game instead of opening the offer again.
  e.advance(1.6);
  EXPECT_EQ(gm->State, State::GameOver);
  EXPECT_FALSE(shown(hud->AddTimeMenu));
}

TEST_F(VideoRewardControllerTest, ClosingAnOfferRestartsTheClockAndRefusingTimeEndsTheLevel) {
  start();
  // Stopping play by hand stands in for an open offer; CloseMenuAds() must start it again without
  // any grant.
  gm->isPlaying = false;
  rewards->CloseMenuAds();
  EXPECT_TRUE(gm->isPlaying);
  gm->Timer = 1;
  e.advance(1.6);
  ASSERT_TRUE(shown(hud->AddTimeMenu));
  rewards->NoAddTimeButton();
  EXPECT_FALSE(shown(hud->AddTimeMenu));
  EXPECT_EQ(gm->State, State::GameOver);
  // The level reached is still 1, as a refused offer loses the level and must not move progress
  // on.
  EXPECT_EQ(GlobalValue::Reach("Classic Easy"), 1);
}

// Grants come from ad callbacks, the survey and scripts; whatever count they pass, the stocks
// and the clock stay in range (no wrap past the int limit, no negative stock or clock).
TEST_F(VideoRewardControllerTest, GrantsKeepStocksAndTheClockInRangeWhateverTheCount) {
  start();
  using Grant = void (*)(VideoRewardController&, int);
  // Lambdas without captures convert to the plain function pointer type Grant, which lets one
  // table hold three different methods.
  const Grant swaps = [](VideoRewardController& v, int n) { v.AddSwaps(n); };
  const Grant hints = [](VideoRewardController& v, int n) { v.AddHints(n); };
  const Grant time = [](VideoRewardController& v, int n) { v.AddTime(n); };
  struct Case {
    const char* name;
    Grant grant;
    int count;
    int hints, swaps;
    float timer;
  };
  const int max = GameManager::kMaxStock;
  // A plain sum such as 4 + 2147483647 would overflow int, so the stock must stop at max. Negative
  // counts leave the stocks alone, but -5 seconds gives 0 and not 45: the count replaces the clock
  // instead of being added to it. The lowest int is spelled as a subtraction because 2147483648
  // does not fit an int literal.
  const Case cases[] = {
      {"huge swaps", swaps, 2147483647, 3, max, 50},
      {"huge hints", hints, 2147483647, max, 4, 50},
      {"negative hints", hints, -5, 3, 4, 50},
      {"lowest swaps", swaps, -2147483647 - 1, 3, 4, 50},
      {"negative time", time, -5, 3, 4, 0},
      {"huge time", time, 2147483647, 3, 4, float(VideoRewardController::kMaxGrantedSeconds)},
  };
  for (const Case& c : cases) {
    // Every case starts again from 3, 4 and 50, since the expected columns are worked out from
    // these and a previous grant would shift them.
    gm->HintLeft = 3;
    gm->SwapLeft = 4;
    gm->Timer = 50;
    c.grant(*rewards, c.count);
    EXPECT_EQ(gm->HintLeft, c.hints) << c.name;
    EXPECT_EQ(gm->SwapLeft, c.swaps) << c.name;
    EXPECT_EQ(gm->Timer, c.timer) << c.name;
    EXPECT_GE(GlobalValue::HINT("Classic Easy"), 0) << c.name;
    EXPECT_LE(GlobalValue::SWAP("Classic Easy"), max) << c.name;
  }
}

TEST_F(VideoRewardControllerTest, AGrantClosesItsOwnOfferOnly) {
  start();
  // Both stocks are emptied so that both offers are open together; GUI_VideoAdsLives is the one
  // Swap() opens.
  gm->HintLeft = gm->SwapLeft = 0;
  hud->Hint();
  hud->Swap();
  ASSERT_TRUE(shown(menu->GUI_VideoAdsHints) && shown(menu->GUI_VideoAdsLives));
  rewards->ShowRewardVideo("Hint");
  rewards->FinishVideoADS();
  EXPECT_FALSE(shown(menu->GUI_VideoAdsHints));
  EXPECT_TRUE(shown(menu->GUI_VideoAdsLives));
}

TEST_F(VideoRewardControllerTest, AGrantWhilePausedKeepsTheClockHeldAndResumeStillResumes) {
  start();
  menu->Pause();
  ASSERT_EQ(gm->State, State::Pause);
  rewards->AddHints(9);
  rewards->AddSwaps(9);
  // In normal play a grant sets isPlaying again, as the hint test shows. Under the pause panel it
  // must not, or the clock would run behind it.
  EXPECT_FALSE(gm->isPlaying);
  const float time = gm->time;
  e.advance(1);
  EXPECT_EQ(gm->time, time) << "the clock stays held under the pause panel";
  // The same call toggles: made while paused, it resumes play.
  menu->Pause();
  EXPECT_EQ(gm->State, State::Playing);
  EXPECT_TRUE(gm->isPlaying);
  EXPECT_FALSE(shown(menu->GUI_Pause));
}
