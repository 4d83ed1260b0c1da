// The board's ray query answers exactly as the physics ray query over the tiles' colliders
// (and never rules out a tile it would meet), on boards with gaps and while gravity slides
// tiles between cells; and the board's model,
// kept up to date in place, answers as one read afresh from the tiles.
#include "board/ray_grid.h"

#include <gtest/gtest.h>

#include "board/handle_gameplay.h"
#include "board/link_grid.h"
#include "platform/box_collider.h"
#include "tests/board/board_scene.h"
#include "tools/autoplay_bot.h"

using namespace PairuGame;
using namespace PairuGame::testing;

namespace {

const engine::Vec2 kDirections[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};

PairuItem* physicsHit(engine::Vec2 origin, engine::Vec2 d) {
  auto hit = engine::Physics2D::raycast(origin, d);
  return hit ? hit->collider->object().getComponent<PairuItem>() : nullptr;
}

// Origins a search uses (tile centres, cells of runs from them, ring cells) and stray points.
std::vector<engine::Vec2> origins(BoardScene& s) {
  std::vector<engine::Vec2> out;
  const CellFrame f = *s.board().cellFrame();
  for (int r = -1; r <= f.rows; ++r)
    for (int c = -1; c <= f.cols; ++c) out.push_back(f.centre(r, c));
  for (auto& ref : s.board().pairuItems) {
    const engine::Vec2 p = ref->centre();
    out.push_back(p);
    for (engine::Vec2 d : kDirections)
      for (int k = 1; k <= 3; ++k) out.push_back(p + d * (float(k) * s.board().distance2items));
  }
  for (int k = 0; k < 100; ++k)
    out.push_back(f.origin + engine::Vec2{engine::Random::range(-1.5f, f.cols + 0.5f) * f.pitch,
                                          -engine::Random::range(-1.5f, f.rows + 0.5f) * f.pitch});
  return out;
}

/// Mismatches with the physics query, counting as one a tile met that mayMeet ruled out.
int compareAll(BoardScene& s) {
  int mismatches = 0, ruledOut = 0;
  for (engine::Vec2 o : origins(s))
    for (engine::Vec2 d : kDirections) {
      PairuItem* hit = physicsHit(o, d);
      if (s.board().rayQuery(o, d) != hit) ++mismatches;
      const RayGrid& rays = s.board().linkGrid().rays();
      if (hit && !rays.mayMeet(o, d, hit->boardIndex())) ++mismatches;
      for (auto& ref : s.board().pairuItems) ruledOut += !rays.mayMeet(o, d, ref->boardIndex());
    }
  EXPECT_GT(ruledOut, 0) << "mayMeet rules nothing out";
  return mismatches;
}

void takeOffSome(BoardScene& s, int share) {
  std::vector<PairuItem*> tiles;
  for (auto& ref : s.board().pairuItems) tiles.push_back(ref.get());
  for (PairuItem* t : tiles)
    if (engine::Random::range(0, 100) < share) s.board().takeOffUndealt(*t);
}

TEST(RayGrid, MatchesThePhysicsQueryOnBoardsWithGaps) {
  for (unsigned seed = 1; seed <= 10; ++seed) {
    BoardScene s(customLevel(6, 8), seed);
    s.play();
    takeOffSome(s, 35);
    EXPECT_EQ(compareAll(s), 0) << seed;
  }
}

TEST(RayGrid, MatchesThePhysicsQueryWhileTilesSlide) {
  const ArcadeGravityDirection directions[] = {ArcadeGravityDirection::Down, ArcadeGravityDirection::Up,
                                               ArcadeGravityDirection::Left, ArcadeGravityDirection::Right};
  int slidingTicks = 0;
  for (unsigned seed = 1; seed <= 6; ++seed) {
    BoardScene s(customLevel(6, 8, directions[seed % 4]), seed);
    s.play();
    takeOffSome(s, 40);
    for (int tick = 0; tick < 12; ++tick) {
      s.advance(0.02);
      if (!s.board().linkGrid().rays().walksCells()) slidingTicks += 1;
      EXPECT_EQ(compareAll(s), 0) << "seed " << seed << " tick " << tick;
    }
  }
  EXPECT_GT(slidingTicks, 0);
}

TEST(RayGrid, MatchesThePhysicsQueryWithTilesOffTheirCells) {
  for (unsigned seed = 1; seed <= 10; ++seed) {
    BoardScene s(customLevel(5, 6), seed);
    s.play();
    takeOffSome(s, 25);
    const float p = s.board().distance2items;
    for (auto& ref : s.board().pairuItems) {
      if (engine::Random::range(0, 3) != 0) continue;
      engine::Vec3 pos = ref->object().position();
      // Along one axis, as gravity moves them, or (rarely) both.
      const float f = engine::Random::range(-0.7f, 0.7f) * p;
      switch (engine::Random::range(0, 3)) {
        case 0: pos.x += f; break;
        case 1: pos.y += f; break;
        default: pos.x += f, pos.y -= f / 2;
      }
      ref->object().setPosition(pos);
    }
    s.board().tilesChanged();
    EXPECT_EQ(compareAll(s), 0) << seed;
  }
}

TEST(RayGrid, WalksCellsOnlyWhileEveryTileStandsOnItsCell) {
  CellFrame f;
  f.pitch = 1;
  f.rows = 3;
  f.cols = 3;
  RayGrid grid;
  grid.reset(f, 2);
  auto box = [](engine::Vec2 c) { return engine::Rect{c.x - 0.45f, c.y - 0.45f, 0.9f, 0.9f}; };
  grid.put(0, f.centre(1, 0), box(f.centre(1, 0)));
  grid.put(1, f.centre(1, 2), box(f.centre(1, 2)));
  EXPECT_TRUE(grid.walksCells());
  EXPECT_EQ(grid.at(1, 2), 1);
  const engine::Vec2 between = f.centre(1, 2) + engine::Vec2{0, -0.3f};
  grid.put(1, between, box(between));
  EXPECT_FALSE(grid.walksCells()) << "a tile between cells is held aside";
  EXPECT_EQ(grid.at(1, 2), -1);
  ASSERT_TRUE(grid.cast(f.centre(1, 0), {1, 0}));
  EXPECT_EQ(grid.cast(f.centre(1, 0), {1, 0})->tile, 1) << "its box still covers the row";
  EXPECT_FALSE(grid.cast(f.centre(2, 0), {1, 0})) << "and not the row below";
  grid.take(1);
  EXPECT_TRUE(grid.walksCells());
  EXPECT_FALSE(grid.cast(f.centre(1, 0), {1, 0}));
}

// What the searches and the ray query make of the board, as the model follows the game in
// place (joins, explosions, reshuffles, gravity mid-slide), against the model read afresh.
struct Answers {
  std::vector<PairuItem*> rays, partners;
  std::vector<std::vector<PairuItem*>> all;
  std::vector<bool> hints;
  bool operator==(const Answers&) const = default;
};

Answers answers(BoardScene& s) {
  Answers a;
  const CellFrame f = *s.board().cellFrame();
  for (int r = -1; r <= f.rows; ++r)
    for (int c = -1; c <= f.cols; ++c)
      for (engine::Vec2 d : kDirections) a.rays.push_back(s.board().rayQuery(f.centre(r, c), d));
  for (auto& ref : s.board().pairuItems) {
    a.partners.push_back(ref->FindPartner());
    a.all.push_back(ref->AllPartners());
    a.hints.push_back(ref->CheckHint(false));
  }
  return a;
}

TEST(RayGrid, TheBoardsModelFollowsTheGameInPlace) {
  int checks = 0;
  for (unsigned seed = 1; seed <= 4; ++seed) {
    LevelTemplate level =
        customLevel(6, 8, seed % 2 ? ArcadeGravityDirection::Down : ArcadeGravityDirection::Left);
    level.Mode = GameMode::Explosion;
    BoardScene s(level, seed);
    s.play();
    AutoplayBot bot;
    for (int move = 0; move < 14; ++move) {
      if (bot.step() == AutoplayBot::Move::Finished) break;
      if (move == 6) s.board().Swap();
      for (double t : {0.02, 0.04, 0.3}) {
        s.advance(t);
        const Answers inPlace = answers(s);
        s.board().tilesChanged();
        EXPECT_TRUE(inPlace == answers(s)) << "seed " << seed << " move " << move << " after " << t;
        ++checks;
      }
    }
  }
  EXPECT_GT(checks, 40);
}

}  // namespace
