// The straight lines of a link: one renderer per segment at depth 0, put away half a second
// later under the board's EffectContainer.
#include "board/draw_line_effect.h"

#include <gtest/gtest.h>

#include "tests/board/board_scene.h"

using namespace PairuGame;
using namespace PairuGame::testing;

namespace {

std::vector<DrawLineEffect*> lineEffects(BoardScene& s) {
  std::vector<DrawLineEffect*> out;
  for (auto& top : s.e.sceneRoot().children()) top->getComponentsInChildren(out, true);
  return out;
}

int shown(DrawLineEffect& e) {
  int n = 0;
  for (auto* lr : {e.lr1.get(), e.lr2.get(), e.lr3.get()}) n += lr->isLive();
  return n;
}

TEST(DrawLineEffect, DrawsEachSegmentOfTheLinkAndIsPutAway) {
  BoardScene s(customLevel(4, 4));
  s.play();
  s.deal({"0 0 1 2", "3 4 5 6", "1 7 8 9", "10 11 12 13"});
  s.tap(0, 0);
  s.tap(0, 1);
  s.tap(2, 0);
  s.tap(0, 2);  // left through the cleared cells to the ring, down the ring column, right
  auto effects = lineEffects(s);
  ASSERT_EQ(effects.size(), 2u) << "two pairs, two independent effects";
  EXPECT_EQ(shown(*effects[0]), 1);
  EXPECT_EQ(shown(*effects[1]), 3);
  const auto& seg = effects[1]->lr2->positions;
  const float pitch = s.board().distance2items;
  ASSERT_EQ(seg.size(), 2u);
  EXPECT_NEAR(seg[0].x, s.at(1, 0)->centre().x - pitch, 1e-4)
      << "the middle runs one pitch outside the board";
  EXPECT_NEAR(seg[1].x, seg[0].x, 1e-6);
  EXPECT_EQ(seg[0].z, 0);
  EXPECT_FLOAT_EQ(effects[1]->lr1->startWidth, effects[1]->width);
  s.advance(0.48);
  EXPECT_TRUE(effects[1]->object().activeSelf());
  s.advance(0.06);
  EXPECT_FALSE(effects[1]->object().activeSelf());
  EXPECT_EQ(effects[1]->object().parent(), s.board().EffectContainer.get());
}

}  // namespace
