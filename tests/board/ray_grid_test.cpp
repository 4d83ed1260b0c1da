// The board's ray query answers exactly as the physics ray query over the tiles' colliders,
// on boards with gaps and while gravity slides tiles between cells; so do the searches built
// on it.
#include "board/ray_grid.h"

#include <gtest/gtest.h>

#include "board/handle_gameplay.h"
#include "board/link_grid.h"
#include "platform/box_collider.h"
#include "tests/board/board_scene.h"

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

int compareAll(BoardScene& s) {
  int mismatches = 0;
  for (engine::Vec2 o : origins(s))
    for (engine::Vec2 d : kDirections) {
      auto mine = s.board().rayQuery(o, d);
      if ((mine ? mine->tile : nullptr) != physicsHit(o, d)) ++mismatches;
    }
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
    s.board().prepareRays();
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
      s.board().prepareRays();
      if (!s.board().rays().walksCells()) slidingTicks += 1;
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
    s.board().prepareRays();
    EXPECT_EQ(compareAll(s), 0) << seed;
  }
}

TEST(RayGrid, WalksCellsOnlyWhileEveryTileStandsOnItsCell) {
  BoardScene s(customLevel(4, 4, ArcadeGravityDirection::Down));
  s.play();
  s.board().prepareRays();
  RayGrid grid;
  grid.rebuild(s.board().tilesMade(), s.board().cellFrame());
  EXPECT_TRUE(grid.walksCells());
  PairuItem* tile = s.at(1, 1);
  tile->object().setPosition(tile->object().position() + engine::Vec3{0, -0.05f, 0});
  grid.rebuild(s.board().tilesMade(), s.board().cellFrame());
  EXPECT_FALSE(grid.walksCells());
}

TEST(RayGrid, SearchesGiveTheSameAnswersEitherWay) {
  for (unsigned seed = 1; seed <= 10; ++seed) {
    BoardScene s(customLevel(6, 8, seed % 2 ? ArcadeGravityDirection::Down : ArcadeGravityDirection::None),
                 seed);
    s.play();
    takeOffSome(s, 30);
    s.advance(0.04);  // mid-slide where gravity is on
    for (auto& ref : s.board().pairuItems) {
      s.board().usePhysicsRaycast = true;
      PairuItem* viaPhysics = ref->FindPartner();
      const auto allViaPhysics = ref->AllPartners();
      s.board().usePhysicsRaycast = false;
      EXPECT_EQ(ref->FindPartner(), viaPhysics) << seed;
      EXPECT_EQ(ref->AllPartners(), allViaPhysics) << seed;
    }
  }
}

// The row-and-column scan that lets searches skip hopeless pairs answers exactly as the
// breadth-first reference on the grid and its ring.
TEST(RayGrid, ThePairScanAgreesWithTheReferenceSearch) {
  int joinable = 0, refused = 0;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    BoardScene s(customLevel(6, 8), seed);
    s.play();
    takeOffSome(s, 20 + int(seed) * 5);
    s.board().prepareRays();
    const LinkGrid grid = LinkGrid::fromBoard(s.board());
    std::vector<PairuItem*> tiles;
    for (auto& ref : s.board().pairuItems) tiles.push_back(ref.get());
    for (PairuItem* a : tiles)
      for (PairuItem* b : tiles) {
        if (a == b || a->ID != b->ID) continue;
        auto [r1, c1] = s.board().cellOf(a->centre());
        auto [r2, c2] = s.board().cellOf(b->centre());
        const bool expected = grid.joinable(r1, c1, r2, c2);
        EXPECT_EQ(s.board().rays().couldJoin(*a, *b), expected) << seed;
        bool anyDirection = false;
        for (engine::Vec2 d : kDirections) anyDirection |= s.board().rays().couldJoinToward(*a, *b, d);
        EXPECT_EQ(anyDirection, expected) << seed;
        // And the player's search, run without the scans, agrees.
        s.board().usePhysicsRaycast = true;
        const bool viaPhysics = b->CanLink(*a);
        s.board().usePhysicsRaycast = false;
        EXPECT_EQ(b->CanLink(*a), viaPhysics) << seed;
        EXPECT_EQ(viaPhysics, expected) << seed;
        (expected ? joinable : refused) += 1;
      }
  }
  EXPECT_GT(joinable, 20);
  EXPECT_GT(refused, 50);
}

}  // namespace
