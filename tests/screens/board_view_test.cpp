// The board in landscape: shown turned and zoomed so that its cells are at least as large as
// in portrait on the same screen, while its cells in the world stay as the rules lay them out.
#include "screens/board_view.h"

#include <gtest/gtest.h>

#include <string>

#include "board/handle_gameplay.h"
#include "game/game_content.h"
#include "game/global_value.h"
#include "platform/camera.h"
#include "platform/headless/headless_host.h"
#include "tools/game_setup.h"

using namespace PairuGame;

namespace {
struct Shown {
  float cellPixels = 0;
  int quarterTurns = 0;
  int rows = 0, cols = 0;
  float worldCell = 0;
};

/// ClassicEasy level `level` on a `width` x `height` screen, one tick after the scene loads.
Shown showLevel(int width, int height, int level) {
  engine::HeadlessHost host;
  host.setScreen(width, height);
  setUpGame(host.engine());
  GlobalValue::gameMode = GameMode::ClassicEasy;
  host.store().setInt("Classic EasyReach", level);
  host.engine().loadSceneNow("PlayP");
  host.advance(0.02);
  const HandleGameplay* board = HandleGameplay::Instance.get();
  const auto* cam = host.engine().findFirst<engine::Camera>();
  if (!board || !cam) return {};
  const float worldCell = board->cellSize() * board->object().lossyScale().x;
  const float pixelsPerUnit = float(height) / (2 * cam->orthographicSize);
  return {worldCell * pixelsPerUnit * cam->worldView.zoom, cam->worldView.quarterTurns, board->gridRows(),
          board->gridColumns(), worldCell};
}
}  // namespace

TEST(BoardView, LandscapeCellsAreAtLeastAsLargeAsPortraitOnTheSameScreen) {
  GameContent::reset();
  // 9:16, 9:19.5, 3:4 and 10:16, every board shape of the ClassicEasy levels.
  const std::pair<int, int> phones[] = {{1080, 1920}, {1080, 2340}, {1440, 1920}, {1200, 1920}};
  for (auto [w, h] : phones)
    for (int level : {1, 2, 5, 8, 10, 12, 14, 16, 18, 20, 22}) {
      const Shown portrait = showLevel(w, h, level);
      const Shown landscape = showLevel(h, w, level);
      const std::string where =
          std::to_string(w) + "x" + std::to_string(h) + " level " + std::to_string(level);
      ASSERT_GT(portrait.cellPixels, 0) << where;
      EXPECT_EQ(portrait.quarterTurns, 0) << where;
      EXPECT_GE(landscape.cellPixels, portrait.cellPixels - 0.01f) << where;
      EXPECT_EQ(landscape.quarterTurns, landscape.rows > landscape.cols ? 1 : 0) << where;
    }
}

TEST(BoardView, TheViewLeavesTheBoardInTheWorldAsItWas) {
  GameContent::reset();
  // The world layout of a landscape board is what it was before any view: small, upright.
  const Shown landscape = showLevel(1920, 1080, 22);
  EXPECT_EQ(landscape.rows, 16);
  EXPECT_EQ(landscape.cols, 9);
  EXPECT_EQ(landscape.quarterTurns, 1);
  EXPECT_NEAR(landscape.worldCell * 108, 56.7f, 0.1f) << "the board laid out in the world as before";
  EXPECT_GT(landscape.cellPixels, 76.4f) << "shown larger than the 76.4 px of portrait";
}
