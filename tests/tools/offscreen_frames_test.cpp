// Offscreen, the window keeps its pixels from frame to frame and draws again only the part
// that changed. Over a level the bot plays (tiles picked and joined, links, scores, tiles
// falling, the board cleared and celebrated) every frame must be the very frame a whole
// redraw gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_content.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "platform/headless/headless_host.h"
#include "platform/random.h"
#include "platform/sdl/sdl_window.h"
#include "screens/scenes.h"
#include "tools/autoplay_bot.h"
#include "tools/game_setup.h"

namespace {

using namespace PairuGame;

constexpr int kW = 360, kH = 640;

std::unique_ptr<engine::sdl::SdlWindow> offscreen() { return openOffscreenWindow(kW, kH); }

TEST(OffscreenFrames, DrawingOnlyWhatChangedGivesEveryFrameOfAPlayedLevelAsAWholeRedraw) {
  engine::HeadlessHost host;
  host.setScreen(kW, kH);
  GameContent::setOverrides(
      {{"matrixSize", "Small"}, {"_ArcadeGravityDirection", "Down"}, {"timer", "1000"}});
  GlobalValue::Mode(GameMode::ClassicEasy);
  engine::Random::seed(11);
  registerScenes(host.engine());
  host.engine().loadSceneNow("PlayP");
  auto kept = offscreen(), whole = offscreen();
  ASSERT_TRUE(kept && whole);
  engine::DrawList list;
  int frame = 0, differing = 0, firstDiffering = -1;
  auto pass = [&] {
    host.engine().runFrame(0.04);  // passes of a slow device, so the test runs faster
    host.engine().render(list);
    kept->draw(list);
    kept->present();
    whole->renderer().forgetFrame();
    whole->draw(list);
    whole->present();
    if (kept->readPixels() != whole->readPixels()) {
      if (firstDiffering < 0) firstDiffering = frame;
      ++differing;
    }
    ++frame;
  };
  AutoplayBot bot;
  for (int move = 0; move < 400 && bot.step() != AutoplayBot::Move::Finished; ++move)
    for (int k = 0; k < 12; ++k) pass();
  ASSERT_TRUE(GameManager::Instance && GameManager::Instance->State == GameManager::GameState::GameSuccess);
  for (int k = 0; k < 75; ++k) pass();  // the celebration and the end panel
  GameContent::reset();
  EXPECT_EQ(differing, 0) << "of " << frame << " frames, the first at frame " << firstDiffering;
}

}  // namespace
