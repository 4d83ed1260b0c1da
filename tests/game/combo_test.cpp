// The combo meter: shown from a combo of 2, its countdown refilled at every pair, and the
// combo ended when the countdown runs out, paused or not.
#include "game/combo.h"

#include <gtest/gtest.h>

#include "tests/screens/play_panels_fixture.h"

using namespace PairuGame;

namespace {

struct ComboTest : PairuGame::testing::PlayPanelsFixture {
  Combo* meter = nullptr;
  void start() {
    load();
    gm->Timer = 300;
    play();
    e.advance(0.1);  // some play time has passed, so the HUD's clock part runs
    meter = hud->Combo->getComponent<Combo>();
  }
};

}  // namespace

TEST_F(ComboTest, ShowsFromTwoAndRefillsItsCountdownAtEveryPair) {
  start();
  gm->Combo = 1;
  e.advance(3);
  EXPECT_FALSE(shown(hud->Combo));
  EXPECT_EQ(gm->Combo, 1);  // a combo of 1 lasts until the next pick
  gm->Combo = 2;
  e.advance(0.04);
  ASSERT_TRUE(shown(hud->Combo));
  EXPECT_EQ(text(meter->combo), "2");
  EXPECT_GT(meter->circleTimer->fillAmount, 0.98f);
  e.advance(1.5);
  EXPECT_NEAR(meter->circleTimer->fillAmount, 0.25f, 0.03f);
  gm->Combo = 3;
  e.advance(0.02);
  EXPECT_EQ(text(meter->combo), "3");
  EXPECT_GT(meter->circleTimer->fillAmount, 0.98f);
  EXPECT_EQ(meter->anim->stateName(), "Pop");
}

TEST_F(ComboTest, TheComboEndsAfterComboTimeAndTheMeterHides) {
  start();
  gm->Combo = 2;
  e.advance(1.9);
  EXPECT_EQ(gm->Combo, 2);
  e.advance(0.2);
  EXPECT_EQ(gm->Combo, 0);
  e.advance(0.02);
  EXPECT_FALSE(shown(hud->Combo));
  gm->Combo = 2;  // shown again later: it reacts from scratch
  e.advance(0.04);
  EXPECT_TRUE(shown(hud->Combo));
  EXPECT_EQ(meter->currentCombo, 2);
}

TEST_F(ComboTest, APauseLongerThanComboTimeEndsTheCombo) {
  start();
  gm->Combo = 4;
  e.advance(0.04);
  menu->Pause();
  e.advance(2.5);
  EXPECT_EQ(gm->Combo, 0);
  EXPECT_TRUE(shown(hud->Combo));  // the HUD's clock part, which hides it, waits for play
  menu->Pause();
  e.advance(0.04);
  EXPECT_FALSE(shown(hud->Combo));
}

TEST_F(ComboTest, AComboTimeOfZeroEndsTheComboAtOnce) {
  start();
  gm->comboTime = 0;
  gm->Combo = 2;
  e.advance(0.1);
  EXPECT_EQ(gm->Combo, 0);
  EXPECT_FALSE(shown(hud->Combo));
  EXPECT_GE(meter->circleTimer->fillAmount, 0);
}
