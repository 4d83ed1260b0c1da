// The link rule on plain grids of kinds, without a scene: the player's search and the partner
// test's exploration (which link each finds, in which order, through which corners), the run
// limit, tiles between cells, and the quick row-and-column scan (alone and in a pass over the
// board's tiles) against a plain search.
#include "board/link_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "board/link_reach.h"
#include "board/partner_scan.h"
#include "platform/random.h"
#include "tests/board/link_cases.h"

using namespace PairuGame;

namespace {

using Cell = std::pair<int, int>;
using Kinds = std::vector<std::vector<int>>;

Kinds kinds(const std::vector<std::string>& rows) {
  Kinds out;
  for (const auto& row : rows) {
    std::istringstream in(row);
    out.emplace_back();
    for (std::string w; in >> w;) out.back().push_back(w == "." ? -1 : std::stoi(w));
  }
  return out;
}

Cell cellAt(engine::Vec2 p) { return {int(std::lround(-p.y)), int(std::lround(p.x))}; }

int tileOn(const LinkGrid& g, Cell c) { return g.tileAt(c.first, c.second); }

/// The whole path in cells: the searching tile, the corners, the tile reached.
std::vector<Cell> cells(const LinkGrid& g, const LinkPath& p) {
  std::vector<Cell> out{cellAt(g.tile(p.from).centre)};
  for (int k = 0; k + 1 < p.segments; ++k) out.push_back(cellAt(p.corners[size_t(k)]));
  out.push_back(cellAt(g.tile(p.to).centre));
  return out;
}

class LinkSearchPlayer : public ::testing::TestWithParam<PairuGame::testing::LinkCase> {};

TEST_P(LinkSearchPlayer, FindsTheFirstLinkInTheTapsOrder) {
  const PairuGame::testing::LinkCase& c = GetParam();
  const LinkGrid g = LinkGrid::fromKinds(kinds(c.rows));
  LinkScratch scratch;
  auto path = LinkSearch::player(g, tileOn(g, c.second), tileOn(g, c.first), scratch);
  if (c.numberLine == 0) {
    EXPECT_FALSE(path);
    return;
  }
  ASSERT_TRUE(path);
  EXPECT_EQ(cells(g, *path), c.points);
  EXPECT_EQ(path->segments, c.numberLine);
}

INSTANTIATE_TEST_SUITE_P(LinkSearch, LinkSearchPlayer, ::testing::ValuesIn(PairuGame::testing::kLinkCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(LinkSearch, RunsThatMeetNothingStopAfterTwentyCells) {
  for (int width : {21, 22}) {
    Kinds k(2, std::vector<int>(size_t(width)));
    for (int c = 0; c < width; ++c)
      k[0][size_t(c)] = c == 0 || c == width - 1 ? 0 : c + 1, k[1][size_t(c)] = 100 + c;
    const LinkGrid g = LinkGrid::fromKinds(k);
    LinkScratch scratch;
    EXPECT_EQ(LinkSearch::player(g, tileOn(g, {0, width - 1}), tileOn(g, {0, 0}), scratch).has_value(),
              width == 21)
        << width;
    EXPECT_EQ(LinkSearch::hasPartner(g, tileOn(g, {0, 0}), scratch), width == 21) << width;
  }
}

TEST(LinkSearch, TheExplorationMeetsPartnersInItsOrder) {
  // From (1, 1): right first, round a corner to the partner in the top row; the partner left
  // of it, joined straight, comes only later in the order.
  const LinkGrid g = LinkGrid::fromKinds(kinds({"1 2 . 0", "0 0 . 5", "6 7 8 9"}));
  LinkScratch scratch;
  const int from = tileOn(g, {1, 1});
  auto path = LinkSearch::explore(g, from, {LinkGoal::Kind::SameKind}, scratch);
  ASSERT_TRUE(path);
  EXPECT_EQ(cells(g, *path), (std::vector<Cell>{{1, 1}, {1, 2}, {0, 2}, {0, 3}}));
  std::vector<int> every;
  LinkGoal all{LinkGoal::Kind::EveryOfKind, -1, &every};
  EXPECT_FALSE(LinkSearch::explore(g, from, all, scratch));
  EXPECT_EQ(every, (std::vector<int>{tileOn(g, {0, 3}), tileOn(g, {1, 0})}));
  auto any = LinkSearch::explore(g, from, {LinkGoal::Kind::AnyKind}, scratch);
  ASSERT_TRUE(any);
  EXPECT_EQ(any->to, tileOn(g, {1, 3})) << "any tile: the first met, right of it";
  EXPECT_EQ(scratch.counts[0], 1) << "one free cell before it";
}

TEST(LinkSearch, OneSegmentAtATimeAsTheTilesCheckLinesRunIt) {
  const LinkGrid g = LinkGrid::fromKinds(kinds({"0 1 2 0", "3 4 5 6"}));
  LinkScratch s;
  const int from = tileOn(g, {0, 3});
  const LinkGoal goal{LinkGoal::Kind::Tile, tileOn(g, {0, 0})};
  EXPECT_FALSE(LinkSearch::segment(g, from, goal, 1, {1, 0}, s))
      << "right, along the row both tiles stand on: only a straight link could start so";
  auto path = LinkSearch::segment(g, from, goal, 1, {0, 1}, s);
  ASSERT_TRUE(path);
  EXPECT_EQ(s.counts[0], 1) << "one free cell up: the ring";
  ASSERT_EQ(s.runs[0].size(), 1u);
  EXPECT_EQ(cellAt(s.runs[0][0]), Cell(-1, 3));
  EXPECT_EQ(s.counts[1], 4) << "along the ring, left: columns 2, 1, 0 and the ring corner";
  EXPECT_EQ(cellAt(s.corners[1]), Cell(-1, 0));
  // The third segment on its own, from the second's run the scratch still holds.
  auto third = LinkSearch::segment(g, from, goal, 3, {0, -1}, s);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->segments, 3);
}

TEST(LinkSearch, MeasuresFromTilesBetweenCells) {
  // A tile sliding along column 1 between rows 0 and 1 (as gravity moves it): rays along row
  // 1 meet its box, rays along row 0 pass above it.
  LinkGrid g = LinkGrid::fromKinds(kinds({"0 . 0", ". . .", "1 . 1"}));
  const int a = tileOn(g, {0, 0}), b = tileOn(g, {0, 2}), sliding = tileOn(g, {2, 2});
  const engine::Vec2 between{1, -0.7f};
  g.place(sliding, between, {between.x - 0.45f, between.y - 0.45f, 0.9f, 0.9f});
  EXPECT_FALSE(LinkReach::applies(g)) << "no quick scan while a tile stands between cells";
  ASSERT_TRUE(g.cast({0, -1}, {1, 0}));
  EXPECT_EQ(g.cast({0, -1}, {1, 0})->tile, sliding);
  LinkScratch s;
  auto path = LinkSearch::player(g, b, a, s);
  ASSERT_TRUE(path);
  EXPECT_EQ(path->segments, 1) << "row 0 passes above the sliding box";
  // From the sliding tile itself, runs start at its centre: left, then up into tile a's box.
  auto left = LinkSearch::segment(g, sliding, {LinkGoal::Kind::AnyKind}, 1, {-1, 0}, s);
  ASSERT_TRUE(left);
  EXPECT_EQ(left->to, a);
  EXPECT_EQ(s.counts[0], 2) << "to the left line and one cell past it";
}

// ---- the quick scan against a plain search ------------------------------------------------

/// Whether a path of at most `segments` segments through free cells and the ring joins two
/// cells: every corner on the line of the one before tried, the plainest way.
bool plainJoinable(const Kinds& k, Cell a, Cell b, int segments = kLinkSegments) {
  const int R = int(k.size()), C = int(k[0].size());
  auto free = [&](int r, int c) { return r < 0 || c < 0 || r >= R || c >= C || k[size_t(r)][size_t(c)] < 0; };
  auto clear = [&](Cell p, Cell q) {  // a straight segment, its ends left out
    if (p.first != q.first && p.second != q.second) return false;
    const int dr = (q.first > p.first) - (q.first < p.first),
              dc = (q.second > p.second) - (q.second < p.second);
    for (Cell x{p.first + dr, p.second + dc}; x != q; x = {x.first + dr, x.second + dc})
      if (!free(x.first, x.second)) return false;
    return true;
  };
  if (clear(a, b)) return true;
  if (segments <= 1) return false;
  for (int r = -1; r <= R; ++r)
    for (int c = -1; c <= C; ++c) {
      const Cell p{r, c};
      if ((r == a.first) == (c == a.second) || !free(r, c) || !clear(a, p)) continue;
      if (plainJoinable(k, p, b, segments - 1)) return true;
    }
  return false;
}

/// Whether a path of at most kLinkSegments segments joins cell b to cell a with its first
/// segment from b one way along a lane (rows count downward): cell by cell along that run.
bool plainFirstRun(const Kinds& k, Cell b, engine::Vec2 d, Cell a) {
  const int R = int(k.size()), C = int(k[0].size());
  const int dr = -int(d.y), dc = int(d.x);
  for (Cell p{b.first + dr, b.second + dc}; p.first >= -1 && p.first <= R && p.second >= -1 && p.second <= C;
       p = {p.first + dr, p.second + dc}) {
    if (p == a) return true;
    const bool free = p.first < 0 || p.second < 0 || p.first >= R || p.second >= C ||
                      k[size_t(p.first)][size_t(p.second)] < 0;
    if (!free) return false;
    if (plainJoinable(k, a, p, kLinkSegments - 1)) return true;
  }
  return false;
}

TEST(LinkSearch, TheQuickScanAndTheSearchAgreeWithAPlainSearch) {
  int joinable = 0, refused = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    engine::Random::seed(seed);
    Kinds k(6, std::vector<int>(8));
    for (auto& row : k)
      for (int& cell : row) cell = engine::Random::range(0, 100) < 30 ? -1 : engine::Random::range(0, 6);
    const LinkGrid g = LinkGrid::fromKinds(k);
    ASSERT_TRUE(LinkReach::exact(g));
    LinkScratch s;
    // A pass over the tiles in order answers each as the tile's own test would, also for the
    // last tile of a kind, which it answers without a search once the others have none.
    PartnerScan pass;
    pass.start(g);
    for (int a = 0; a < g.tileCount(); ++a) {
      const Cell ca = cellAt(g.tile(a).centre);
      bool anyPartner = false;
      for (int b = 0; b < g.tileCount(); ++b) {
        if (a == b || g.tile(a).kind != g.tile(b).kind) continue;
        const Cell cb = cellAt(g.tile(b).centre);
        const bool expected = plainJoinable(k, ca, cb);
        anyPartner |= expected;
        EXPECT_EQ(LinkSearch::player(g, b, a, s).has_value(), expected) << seed;
        LinkReach reach(g);
        EXPECT_EQ(reach.meetsTile(a, b, kLinkSegments), expected) << seed;
        // The scan tells exactly which first directions can start a link; one it rules out
        // holds no link for the search either.
        for (engine::Vec2 d : {engine::Vec2{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          EXPECT_EQ(reach.crossesFirstRun(cb.first, cb.second, d), plainFirstRun(k, cb, d, ca)) << seed;
          if (LinkSearch::segment(g, b, {LinkGoal::Kind::Tile, a}, 1, d, s)) {
            EXPECT_TRUE(reach.crossesFirstRun(cb.first, cb.second, d)) << seed;
          }
        }
        (expected ? joinable : refused) += 1;
      }
      EXPECT_EQ(LinkSearch::hasPartner(g, a, s), anyPartner) << seed;
      EXPECT_EQ(pass.mayHavePartner(a), anyPartner) << seed << " tile " << a;
      EXPECT_EQ(LinkSearch::explore(g, a, {LinkGoal::Kind::SameKind}, s).has_value(), anyPartner) << seed;
    }
  }
  EXPECT_GT(joinable, 100);
  EXPECT_GT(refused, 100);
}

// ---- the model the bot looks ahead on -----------------------------------------------------

TEST(LinkGrid, JoinsAsTheGameDoesAndFalls) {
  LinkGrid g = LinkGrid::fromKinds(kinds({"0 1 2", "3 1 2", "2 4 2"}));
  const int locked = tileOn(g, {0, 1});
  g.setKind(locked, 1, true, false);
  g.setKind(tileOn(g, {0, 2}), 2, false, true);  // explosive
  g.join(locked, tileOn(g, {1, 1}), ArcadeGravityDirection::Down);
  EXPECT_EQ(tileOn(g, {1, 1}), locked) << "the lock opened; the tile stayed and fell into the cleared cell";
  EXPECT_FALSE(g.tile(locked).locked);
  EXPECT_EQ(tileOn(g, {0, 1}), -1);
  g.join(tileOn(g, {0, 2}), tileOn(g, {1, 2}), ArcadeGravityDirection::None);
  EXPECT_EQ(tileOn(g, {2, 0}), -1) << "the explosion cleared the whole kind";
  EXPECT_EQ(tileOn(g, {2, 2}), -1);
  EXPECT_NE(tileOn(g, {0, 0}), -1) << "and nothing else";
}

}  // namespace
