// The pause panel: the aspect-ratio placement of its counters and its two faces.
#include "screens/pause_menu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/label.h"
#include "platform/rect_transform.h"
#include "tests/screens/play_panels_fixture.h"

using namespace PairuGame;

TEST(PauseMenuCounters, RowsEndInOneAndLeaveTallAndLandscapeScreensAlone) {
  struct Case {
    int w, h;
    const char* label;  // null: no row
    float y;
  };
  // The rows sit close to the edges of the ranges: 1000/1701, about 0.5879, still takes the 3:5
  // row, while 1000/1702, about 0.5875, takes none. At the wide end 1000/1400 takes 3:4 and
  // 1000/1301 takes none.
  const Case cases[] = {
      {1000, 1600, "10:16", -115}, {1000, 1650, "3:5", -90},  {1000, 1701, "3:5", -90},
      {1000, 1702, nullptr, 0},    {1000, 1750, nullptr, 0},  {1000, 1601, "10:16", -115},
      {1000, 1500, "2:3", -150},   {1000, 1400, "3:4", -220}, {1000, 1301, nullptr, 0},
      {1920, 1080, nullptr, 0},    {1080, 1920, nullptr, 0},
  };
  for (const Case& c : cases) {
    auto row = PauseMenu::counterRowFor(c.w, c.h);
    ASSERT_EQ(row.has_value(), c.label != nullptr) << c.w << "x" << c.h;
    // A size without a row has nothing more to compare, and the empty optional must not be read.
    if (!row) continue;
    EXPECT_STREQ(row->label, c.label) << c.h;
    EXPECT_EQ(row->y, c.y) << c.h;
  }
}

namespace {
using PauseMenuTest = PairuGame::testing::PlayPanelsFixture;

// The object must have a RectTransform, as the result of the lookup is used unchecked.
engine::Vec2 anchored(const engine::Ref<engine::Object>& o) {
  return o->getComponent<engine::RectTransform>()->anchoredPosition();
}
}  // namespace

TEST_F(PauseMenuTest, ShowingThePanelPlacesTheCountersAndOpensThePauseFace) {
  load(1000, 1600);
  play();
  menu->Pause();
  auto* pause = menu->GUI_Pause->getComponent<PauseMenu>();
  // Counts whole log lines equal to the label, so the placement must have logged its row exactly
  // once by now.
  EXPECT_EQ(std::count(log.begin(), log.end(), "10:16"), 1);
  EXPECT_EQ(anchored(pause->swapsObj).x, 65);
  EXPECT_EQ(anchored(pause->swapsObj).y, -115);
  EXPECT_EQ(anchored(pause->hintsObj).x, 165);
  EXPECT_TRUE(shown(pause->pauseMenu));
  EXPECT_FALSE(shown(pause->shopMenu));
  pause->ShopButton();
  EXPECT_FALSE(shown(pause->pauseMenu));
  EXPECT_TRUE(shown(pause->shopMenu));
  pause->BackButton();
  EXPECT_TRUE(shown(pause->pauseMenu));
  // Leaves the shop open while the panel closes. The first Pause() below hides the panel and the
  // second shows it again, which must bring back the pause face.
  pause->ShopButton();
  menu->Pause();
  menu->Pause();  // shown again: back on the pause face
  EXPECT_TRUE(shown(pause->pauseMenu));
  EXPECT_FALSE(shown(pause->shopMenu));
}

TEST_F(PauseMenuTest, TallScreensKeepTheScenePlacesAndLogNothing) {
  load(1080, 1920);
  auto* pause = menu->GUI_Pause->getComponent<PauseMenu>();
  e.advance(0.02);
  // Taken before the panel is first shown, so it is the place the scene gave the counter and the
  // baseline for the check after Pause().
  const engine::Vec2 before = anchored(pause->swapsObj);
  play();
  menu->Pause();
  EXPECT_EQ(anchored(pause->swapsObj).y, before.y);
  for (const char* row : {"3:5", "10:16", "2:3", "3:4"})
    EXPECT_EQ(std::count(log.begin(), log.end(), row), 0);
}

TEST_F(PauseMenuTest, TheShopShowsTheStocksThePlayerHasAndFollowsAGrant) {
  load();
  play();
  gm->HintLeft = 4;
  gm->SwapLeft = 2;
  menu->Pause();
  auto* pause = menu->GUI_Pause->getComponent<PauseMenu>();
  pause->ShopButton();
  engine::Object* wallet = pause->shopMenu->findChild("Wallet");
  ASSERT_TRUE(wallet);
  // Looks the label up on each call, so the same lambda reads the text before and after the
  // grants.
  auto count = [&](const char* stock) {
    return wallet->findChild(stock)->findChild("Count")->getComponent<engine::Label>()->text;
  };
  EXPECT_EQ(count("Hints"), "4");
  EXPECT_EQ(count("Swaps"), "2");
  // Granted while the shop is open: 4 + 9 hints make 13 and 2 + 9 swaps make 11, and the labels
  // must follow within one tick.
  gm->GrantHints(9);
  gm->GrantSwaps(9);
  e.advance(0.02);
  EXPECT_EQ(count("Hints"), "13");
  EXPECT_EQ(count("Swaps"), "11");
}
