// The HUD: its nine-digit score labels, the labels before play, the clock's rounding and the
// time-up rule, and the hint and swap buttons' stock rules.
#include "screens/gui_ui.h"

#include <gtest/gtest.h>

#include "tests/screens/play_panels_fixture.h"

using namespace PairuGame;
using State = GameManager::GameState;

namespace {

// Drives the HUD through the shared play-panels fixture, setting values on the game manager and
// reading back labels, panels and game state after a tick. The clock tests place the time by hand
// with clockAt, so a single tick shows how the HUD rounds it and whether it declares time up. The
// stock tests call the Hint and Swap handlers directly and depend on whether play is running,
// which they steer with play(), Pause() and isPlaying.
struct GUI_UITest : PairuGame::testing::PlayPanelsFixture {
  /// One tick of play at exactly `time` seconds of a `limit`-second clock.
  void clockAt(float limit, float time) {
    gm->State = State::Playing;
    gm->isPlaying = false;  // hold the clock where the test puts it
    gm->Timer = limit;
    gm->time = time;
    e.advance(0.02);
  }
};

}  // namespace

// Padding follows the size of the number, not the length of its text: -5 gets the eight zeros of a
// one-digit number and so comes out ten characters long. Ten-digit numbers give no text.
TEST(GUI_UINineDigits, PrefixesZerosUpToNineDigitsAndGivesUpAbove) {
  const std::pair<long long, const char*> cases[] = {
      {0, "000000000"},         {5, "000000005"},         {9, "000000009"},       {10, "000000010"},
      {1234, "000001234"},      {99999, "000099999"},     {1000000, "001000000"}, {99999999, "099999999"},
      {100000000, "100000000"}, {999999999, "999999999"}, {-5, "00000000-5"},
  };
  for (auto& [number, expected] : cases) EXPECT_EQ(GUI_UI::nineDigits(number), expected) << number;
  EXPECT_EQ(GUI_UI::nineDigits(1000000000), std::nullopt);
}

// The clock reads dashes although Timer already holds 60, because play has not started.
TEST_F(GUI_UITest, BeforePlayTheLabelsFollowTheDriverAndTheClockReadsDashes) {
  load();
  gm->Score = 5;
  gm->BestScore = 1234;
  gm->HintLeft = 2;
  gm->SwapLeft = 4;
  gm->Timer = 60;
  e.advance(0.1);
  EXPECT_EQ(text(hud->level), "Level 3");
  EXPECT_EQ(text(hud->score), "000000005");
  EXPECT_EQ(text(hud->bestScore), "000001234");
  EXPECT_EQ(text(hud->hint), "2");
  EXPECT_EQ(text(hud->hintsPause), "2");
  EXPECT_EQ(text(hud->swap), "4");
  EXPECT_EQ(text(hud->swapPause), "4");
  EXPECT_EQ(text(hud->timer), "---");
  EXPECT_FALSE(shown(hud->Combo));
}

TEST_F(GUI_UITest, AScoreAboveNineDigitsLeavesItsLabelAsItWas) {
  load();
  gm->Score = 123;
  e.advance(0.02);
  gm->Score = 1000000000;
  e.advance(0.02);
  EXPECT_EQ(text(hud->score), "000000123");
}

// The label is limit minus time, rounded with halves to even: 58.5 of 60 leaves 1.5 and shows 2,
// while 59.5 leaves 0.5 and shows 0. At 60.5 the remainder is -0.5, which still rounds to 0, so
// time is not yet up.
TEST_F(GUI_UITest, TheClockRoundsHalvesToEvenAndEndsPastHalfASecondLate) {
  load();
  const std::pair<float, const char*> cases[] = {
      {59.4f, "1"}, {59.5f, "0"}, {58.5f, "2"}, {60.5f, "0"}, {0.01f, "60"}};
  for (auto& [time, label] : cases) {
    clockAt(60, time);
    EXPECT_EQ(text(hud->timer), label) << time;
    EXPECT_FALSE(shown(hud->AddTimeMenu)) << time;
  }
  clockAt(60, 30);
  EXPECT_FLOAT_EQ(hud->timerBar->fillAmount, 0.5f);
  // The remainder of -0.6 rounds to -1, which opens the offer of more time. The state stays
  // Playing until the player answers.
  clockAt(60, 60.6f);
  EXPECT_TRUE(shown(hud->AddTimeMenu));
  EXPECT_EQ(gm->State, State::Playing);
}

// With a limit of 0 the bar's share of time left cannot come from a plain division, so it must
// read empty.
TEST_F(GUI_UITest, AZeroSecondClockShowsAnEmptyBarAndIsUpAfterHalfASecond) {
  load();
  clockAt(0, 0.4f);
  EXPECT_FLOAT_EQ(hud->timerBar->fillAmount, 0);
  EXPECT_EQ(text(hud->timer), "0");
  clockAt(0, 0.52f);
  EXPECT_TRUE(shown(hud->AddTimeMenu));
}

TEST_F(GUI_UITest, TimeUpEndsTheLevelAtOnceAfterAGrantOrInTimeChallenge) {
  struct Case {
    const char* mode;
    bool buyTimed;
  };
  // The first case has already used its extra time and the second mode gets no offer, so both go
  // straight to GameOver.
  for (Case c : {Case{"Classic Easy", true}, Case{"Arcade TimeChallenge", false}}) {
    load();
    gm->GameMode = c.mode;
    hud->buyTimed = c.buyTimed;
    clockAt(10, 10.6f);
    EXPECT_EQ(gm->State, State::GameOver) << c.mode;
    EXPECT_FALSE(gm->isPlaying);
    EXPECT_FALSE(shown(hud->AddTimeMenu));
  }
}

TEST_F(GUI_UITest, RefusingTheExtraTimeEndsTheLevelByTime) {
  load();
  clockAt(10, 10.6f);
  ASSERT_TRUE(shown(hud->AddTimeMenu));
  hud->AddTimeMenu->findInSubtree("Refuse")->getComponent<engine::Button>()->click();
  EXPECT_FALSE(shown(hud->AddTimeMenu));
  EXPECT_EQ(gm->State, State::GameOver);
  e.advance(1.9);
  EXPECT_TRUE(shown(menu->GUI_ShowRunOutOfTime));
}

TEST_F(GUI_UITest, EmptyStocksOpenTheVideoOffersAndHaltTheClock) {
  load();
  play();
  gm->HintLeft = 0;
  gm->SwapLeft = 0;
  hud->Hint();
  EXPECT_TRUE(shown(menu->GUI_VideoAdsHints));
  EXPECT_FALSE(gm->isPlaying);
  // The empty hint stock has just halted play, so it is set running again before the swap button
  // is tried.
  gm->isPlaying = true;
  hud->Swap();
  EXPECT_TRUE(shown(menu->GUI_VideoAdsLives));
  EXPECT_FALSE(gm->isPlaying);
  EXPECT_EQ(gm->HintLeft, 0);
  EXPECT_EQ(gm->SwapLeft, 0);
}

TEST_F(GUI_UITest, StockButtonsSpendOnlyWhilePlayRuns) {
  load();
  gm->HintLeft = 1;
  gm->SwapLeft = 2;
  hud->Hint();  // before play
  hud->Swap();
  EXPECT_EQ(gm->HintLeft, 1);
  EXPECT_EQ(gm->SwapLeft, 2);
  play();
  menu->Pause();
  hud->Hint();
  hud->Swap();
  EXPECT_EQ(gm->HintLeft, 1);
  EXPECT_EQ(gm->SwapLeft, 2);
  EXPECT_FALSE(shown(menu->GUI_VideoAdsHints));
  // Pause is a toggle: this second call resumes play, and the same two buttons now spend one of
  // each stock.
  menu->Pause();
  hud->Hint();
  hud->Swap();
  EXPECT_EQ(gm->HintLeft, 0);
  EXPECT_EQ(gm->SwapLeft, 1);
}
