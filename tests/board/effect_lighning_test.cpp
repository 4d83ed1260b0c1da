// The lightning of a link: one polyline through every corner at depth 10.
#include "board/effect_lighning.h"

#include <gtest/gtest.h>

#include "tests/board/board_scene.h"

using namespace PairuGame;
using namespace PairuGame::testing;

TEST(EffectLighning, RunsThroughEveryCornerOfTheLink) {
  BoardScene s(customLevel(2, 4));
  s.play();
  // The two 0 tiles join around the outside: up from one, along above the top row and down to the
  // other. That gives four points, both ends included.
  s.deal({"0 1 2 0", "3 4 5 6"});
  s.tap(0, 0);
  s.tap(0, 3);
  std::vector<EffectLighning*> bolts;
  for (auto& top : s.e.sceneRoot().children()) top->getComponentsInChildren(bolts, true);
  ASSERT_EQ(bolts.size(), 1u);
  const auto& points = bolts[0]->lightning->positions;
  ASSERT_EQ(points.size(), 4u);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(points[k].x, s.board().Points[k].x);
    EXPECT_FLOAT_EQ(points[k].y, s.board().Points[k].y);
    EXPECT_EQ(points[k].z, 10);
  }
  EXPECT_EQ(bolts[0]->lightning->material, "lightning");
  // By 0.54 s the bolt is switched off but not destroyed, and sits under the board's
  // EffectContainer.
  s.advance(0.54);
  EXPECT_FALSE(bolts[0]->object().activeSelf());
  EXPECT_EQ(bolts[0]->object().parent(), s.board().EffectContainer.get());
}
