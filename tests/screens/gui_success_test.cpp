// The level-complete panel: the stars it shows and the three-star reward.
#include "screens/gui_success.h"

#include <gtest/gtest.h>

#include "game/ui_stars_manager.h"
#include "tests/screens/play_panels_fixture.h"

using namespace PairuGame;

namespace {
using GUI_SuccessTest = PairuGame::testing::PlayPanelsFixture;

// Opens the level-complete panel with a set star count, then checks which stars and reward
// pictures show and when the stocks grow. Visibility is read through the whole hierarchy, so a
// star counts as hidden while its panel is off.
bool visible(const engine::Ref<engine::Image>& image) { return image->object().activeInHierarchy(); }
}  // namespace

TEST_F(GUI_SuccessTest, ShowsTheStarsLitAndRewardsThreeAfterOneAndAHalfSeconds) {
  struct Case {
    int stars;
    int shownStars;
  };
  // Zero stars still lights the first one, so a finished level shows at least one star.
  for (Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 3}}) {
    load();
    gm->HintLeft = 2;
    gm->SwapLeft = 5;
    auto* bar = hud->object().getComponent<UI_StarsManager>();
    bar->numberStar = c.stars;
    bar->is3Stars = true;  // hold the count where the test puts it
    auto* success = menu->GUI_Success->getComponent<GUI_Success>();
    ASSERT_FALSE(visible(success->Star1));
    menu->GUI_Success->setActive(true);
    e.advance(0.02);
    EXPECT_EQ(visible(success->Star1), c.shownStars >= 1) << c.stars;
    EXPECT_EQ(visible(success->Star2), c.shownStars >= 2) << c.stars;
    EXPECT_EQ(visible(success->Star3), c.shownStars >= 3) << c.stars;
    EXPECT_EQ(visible(success->swapReward), c.stars == 3);
    EXPECT_EQ(visible(success->hintsReward), c.stars == 3);
    // The panel has now been open 0.02 + 1.44 = 1.46 s, just short of the reward; the next 0.08 s
    // crosses 1.5 s.
    e.advance(1.44);
    EXPECT_EQ(gm->HintLeft, 2);
    e.advance(0.08);
    EXPECT_EQ(gm->HintLeft, c.stars == 3 ? 3 : 2) << c.stars;
    EXPECT_EQ(gm->SwapLeft, c.stars == 3 ? 6 : 5) << c.stars;
  }
}
