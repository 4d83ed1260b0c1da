// The star bar: its thresholds on the value the bar shows, the empty bar before play and the
// stop at three stars.
#include "game/ui_stars_manager.h"

#include <gtest/gtest.h>

#include "tests/screens/play_panels_fixture.h"

using namespace PairuGame;

namespace {

struct UI_StarsManagerTest : PairuGame::testing::PlayPanelsFixture {
  UI_StarsManager* stars = nullptr;
  void loadBar() {
    load();
    stars = hud->object().getComponent<UI_StarsManager>();
    ASSERT_NE(stars, nullptr);
  }
  /// The bar already standing at `points` of `target`, so one tick settles it there exactly.
  void settleAt(int points, int target) {
    stars->maxPoint = target;
    stars->offet = 0;
    gm->Score = points;
    engine::Vec3 scale = stars->StarBar->localScale();
    scale.x = static_cast<float>(points) / static_cast<float>(target);
    stars->StarBar->setLocalScale(scale);
    e.advance(0.02);
  }
};

}  // namespace

TEST_F(UI_StarsManagerTest, StarsLightAtThirtySixtyFiveAndNinetyEightPercent) {
  struct Case {
    int points, target, stars;
  };
  const Case cases[] = {{0, 600, 0},      {179, 600, 0},    {180, 600, 1}, {390, 600, 2},
                        {6499, 10000, 1}, {6500, 10000, 2}, {587, 600, 2}, {588, 600, 3}};
  for (const Case& c : cases) {
    loadBar();
    settleAt(c.points, c.target);
    EXPECT_EQ(stars->numberStar, c.stars) << c.points << "/" << c.target;
    EXPECT_EQ(stars->is3Stars, c.stars == 3);
    engine::Image* icons[] = {stars->Star1.get(), stars->Star2.get(), stars->Star3.get()};
    for (int k = 0; k < 3; ++k) {
      const bool lit = k < c.stars;
      EXPECT_EQ(icons[k]->object().localScale().x, lit ? 2.f : 1.f) << k;
      EXPECT_EQ(icons[k]->color.a, lit ? stars->colorEnable.a : stars->colorDisable.a) << k;
    }
  }
}

TEST_F(UI_StarsManagerTest, AScoreRightAtAMarkLightsItsStarOnceTheBarHasClimbed) {
  // The bar eases up from empty, as in play; the ease must not stall short of the mark.
  struct Case {
    int points, target, stars;
  };
  const Case cases[] = {{180, 600, 1}, {390, 600, 2}, {588, 600, 3}, {6500, 10000, 2}, {3, 10, 1}};
  for (const Case& c : cases) {
    loadBar();
    stars->maxPoint = c.target;
    stars->offet = 0;
    gm->Score = c.points;
    e.advance(10);
    EXPECT_EQ(stars->numberStar, c.stars) << c.points << "/" << c.target;
  }
}

TEST_F(UI_StarsManagerTest, BeforePlayTheBarStaysPracticallyEmpty) {
  loadBar();
  EXPECT_EQ(stars->StarBar->localScale().x, 0);
  gm->Score = 5000;
  e.advance(2);
  EXPECT_LT(stars->percent, 1e-5f);
  EXPECT_EQ(stars->numberStar, 0);
}

TEST_F(UI_StarsManagerTest, TheBarEasesTowardItsTargetAndStopsAtThreeStars) {
  loadBar();
  stars->maxPoint = 100;
  gm->Score = 50;
  e.advance(0.02);
  EXPECT_NEAR(stars->percent, 0.1f, 1e-6);  // a fifth of the way per tick at speed 10
  e.advance(2);
  EXPECT_NEAR(stars->percent, 0.5f, 1e-3);
  EXPECT_EQ(stars->numberStar, 1);
  gm->Score = 100;
  e.advance(2);
  ASSERT_TRUE(stars->is3Stars);
  const float stopped = stars->percent;
  gm->Score = 0;
  e.advance(1);
  EXPECT_EQ(stars->percent, stopped);
  EXPECT_EQ(stars->numberStar, 3);
}
