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

TEST(DrawLineEffect, AnEndWhereALockOnlyOpensStartsAtTheTilesEdge) {
  BoardScene s(customLevel(2, 4));
  s.play();
  s.deal({"0L 0 1 2", "3 4 5 6"});
  const engine::Vec2 a = s.at(0, 0)->centre(), b = s.at(0, 1)->centre();
  s.tap(0, 0);
  s.tap(0, 1);  // the locked tile opens, the other leaves
  auto effects = lineEffects(s);
  ASSERT_EQ(effects.size(), 1u);
  const auto& seg = effects[0]->lr1->positions;
  ASSERT_EQ(seg.size(), 2u);
  const float pitch = s.board().distance2items;
  // Drawn from the searching tile (row 0, column 1) to the selection, whose lock opened.
  EXPECT_NEAR(seg[0].x, b.x, 1e-4) << "the cleared tile's end stays at its centre";
  EXPECT_NEAR(seg[1].x, a.x + pitch * 0.42f, 1e-3) << "the opened tile's picture stays in sight";
  EXPECT_TRUE(s.at(0, 0)) << "the opened tile is still on the board";
}

TEST(DrawLineEffect, TheLightFlashesUpHoldsAndFadesOut) {
  EXPECT_GT(linkFade(0.04f, 0.5f), 0.6f);
  EXPECT_FLOAT_EQ(linkFade(0.15f, 0.5f), 1);
  EXPECT_LT(linkFade(0.45f, 0.5f), 0.3f);
  EXPECT_FLOAT_EQ(linkFade(0.5f, 0.5f), 0);
  float last = 1;
  for (float t = 0.2f; t < 0.5f; t += 0.01f) {
    EXPECT_LE(linkFade(t, 0.5f), last) << "no flicker back up while it fades, at " << t;
    last = linkFade(t, 0.5f);
  }
}

}  // namespace
