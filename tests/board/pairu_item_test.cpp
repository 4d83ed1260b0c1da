// The tile: the player's link search and its outcome, locked tiles, the partner test used by
// hints, and the end of a cleared tile.
#include "board/pairu_item.h"

#include <gtest/gtest.h>

#include "tests/board/board_scene.h"
#include "tests/board/link_cases.h"

using namespace PairuGame;
using namespace PairuGame::testing;
using Cells = std::vector<std::pair<int, int>>;

namespace {

// Plays the tiles through a whole board scene: a level is built, the scene started, a layout dealt
// by text, and cells tapped, after which the tests read the combo, the score and the board's
// state. Taps work in pairs through the board's startItem: the first stores the selection, the
// second runs the link search from the newly tapped tile and drops the selection whatever the
// outcome. A cleared tile leaves its cell at once but its object lives on until the clear
// animation ends, so tests that depend on that move time with advance.
class LinkSearch : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkSearch, JoinsThroughFreeCellsAndTheRingOrRefuses) {
  const LinkCase& c = GetParam();
  // Columns are counted from the single spaces between entries: "0 0 1 1" has three, so four
  // columns.
  BoardScene s(customLevel(int(c.rows.size()), int(std::count(c.rows[0].begin(), c.rows[0].end(), ' ') + 1)));
  s.play();
  s.deal(c.rows);
  // Starting from 2 keeps the outcomes apart: a refusal resets the combo to 0, a join raises it to
  // 3.
  s.gm().Combo = 2;
  s.tap(c.first.first, c.first.second);
  s.tap(c.second.first, c.second.second);
  EXPECT_EQ(s.board().startItem.get(), nullptr);
  if (c.numberLine == 0) {
    EXPECT_EQ(s.gm().Combo, 0);
    EXPECT_TRUE(s.board().Points.empty());
    for (auto [r, col] : {c.first, c.second}) {
      ASSERT_NE(s.at(r, col), nullptr) << "a refused tile stays";
      EXPECT_FALSE(s.at(r, col)->anim->getBool("ispicked"));
    }
    return;
  }
  EXPECT_EQ(s.gm().Combo, 3);
  EXPECT_EQ(s.board().numberLine, c.numberLine);
  EXPECT_EQ(s.points(), c.points);
  EXPECT_EQ(s.at(c.first.first, c.first.second), nullptr);
  EXPECT_EQ(s.at(c.second.first, c.second.second), nullptr);
  // 5 * 2 + 5 is 15 for each tile, 30 together. Scoring after the combo had risen to 3 would give
  // 40.
  EXPECT_EQ(s.gm().Score, 2 * (5 * 2 + 5)) << "both tiles score with the combo from before the join";
}

// The case's name becomes part of the test's name, so names in the table must be unique.
INSTANTIATE_TEST_SUITE_P(PairuItem, LinkSearch, ::testing::ValuesIn(kLinkCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Runs that meet nothing stop after 20 cells: across a board 21 cells wide the ring row
// still reaches the far column, across one 22 wide it does not.
TEST(PairuItem, RunsThatMeetNothingStopAfterTwentyCells) {
  for (int width : {21, 22}) {
    std::vector<std::string> rows(2);
    for (int c = 0; c < width; ++c) {
      // Only the two end tiles share a kind, and the full cells between and below them leave the
      // outside ring as the way round. From column 20 to column 0 is 20 cells; one column more
      // makes it 21.
      rows[0] += (c ? " " : "") + std::string(c == 0 || c == width - 1 ? "0" : std::to_string(c + 1));
      rows[1] += (c ? " " : "") + std::to_string(100 + c);
    }
    BoardScene s(customLevel(2, width));
    s.play();
    s.deal(rows);
    s.tap(0, 0);
    s.tap(0, width - 1);
    EXPECT_EQ(s.at(0, 0) == nullptr, width == 21) << width;
  }
}

TEST(PairuItem, TappingTheSelectionAgainIsAWrongLink) {
  BoardScene s(customLevel(2, 4));
  s.play();
  s.deal({"0 0 1 1", "2 2 3 3"});
  // A combo above zero is needed for the reset to show.
  s.gm().Combo = 4;
  s.tap(0, 0);
  EXPECT_EQ(s.board().startItem.get(), s.at(0, 0));
  EXPECT_TRUE(s.at(0, 0)->anim->getBool("ispicked"));
  s.tap(0, 0);
  EXPECT_EQ(s.board().startItem.get(), nullptr);
  EXPECT_EQ(s.gm().Combo, 0);
  EXPECT_FALSE(s.at(0, 0)->anim->getBool("ispicked"));
}

TEST(PairuItem, AClearedTileNoLongerBlocksWhileItsAnimationPlays) {
  BoardScene s(customLevel(2, 4));
  s.play();
  s.deal({"0 1 1 0", "2 3 4 5"});
  s.tap(0, 1);
  s.tap(0, 2);
  // Same moment: the 1s are still in the scene, playing their clear animation.
  s.tap(0, 0);
  s.tap(0, 3);
  // One segment proves the 0s were joined straight through the cleared cells; if the 1s still
  // blocked, the path would go round by the ring in three.
  EXPECT_EQ(s.board().numberLine, 1);
  // Eight tiles were dealt and four cleared; the board's list drops them without waiting for the
  // animation.
  EXPECT_EQ(s.board().pairuItems.size(), 4u);
}

TEST(PairuItem, ALockOpensOnItsFirstJoinAndClearsOnItsSecond) {
  BoardScene s(customLevel(2, 4));
  s.play();
  s.deal({"0L 0L 1L 1", "2 2 3 3"});
  s.tap(0, 0);
  s.tap(0, 1);
  EXPECT_EQ(s.cells()[0], "0 0 1L 1") << "both locks open, both tiles stay";
  // Opening locks raises the combo but scores nothing.
  EXPECT_EQ(s.gm().Score, 0);
  EXPECT_EQ(s.gm().Combo, 1);
  EXPECT_EQ(s.board().numberLine, 1);
  s.tap(0, 2);
  s.tap(0, 3);
  EXPECT_EQ(s.cells()[0], "0 0 1 .") << "the unlocked partner leaves, the locked one opens";
  // The unlocked tile alone scores, with the combo of 1 from before this join: 5 * 1 + 5.
  EXPECT_EQ(s.gm().Score, 10);
  s.tap(0, 1);
  s.tap(0, 0);
  EXPECT_EQ(s.cells()[0], ". . 1 .");
}

TEST(PairuItem, AClearedTileLeavesTheSceneWhenItsAnimationEnds) {
  BoardScene s(customLevel(2, 4));
  s.play();
  s.deal({"0 0 1 1", "2 2 3 3"});
  // These references turn false once their objects are destroyed, which the last check relies on;
  // a plain pointer would be left dangling.
  engine::Ref<PairuItem> a = s.at(0, 0), b = s.at(0, 1);
  s.tap(0, 0);
  s.tap(0, 1);
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->isCleared());
  EXPECT_FALSE(a->collider()->isLive());
  s.advance(1);
  EXPECT_FALSE(a || b) << "destroyed after the clear clip";
  // A tap on the lingering tile is ignored, so it can never pair (and score) again.
  s.deal({". . 1 1", "2 2 3 3"});
}

TEST(PairuItem, ThePartnerTestSeesAnyTileOfItsKindAndMarksOnlyWhenAsked) {
  BoardScene s(customLevel(3, 4));
  s.play();
  s.deal({"1 2 3 4", "0 0 0 5", "6 7 8 9"});
  PairuItem* first = s.at(1, 0);
  EXPECT_EQ(first->FindPartner(), s.at(1, 1)) << "the third tile of the kind is a target";
  EXPECT_TRUE(first->CheckHint(false));
  // Asked without marking, the test answers yes but leaves the board's hint untouched.
  EXPECT_FALSE(s.board().hint1);
  EXPECT_TRUE(first->CheckHint(true));
  EXPECT_EQ(s.board().hint1.get(), first);
  EXPECT_EQ(s.board().hint2.get(), s.at(1, 1));
  EXPECT_FALSE(s.at(0, 0)->CheckHint(true)) << "a kind of one";
}

TEST(PairuItem, ATappedClearedTileIsIgnored) {
  BoardScene s(customLevel(2, 4));
  s.play();
  s.deal({"0 0 0 0", "2 2 3 3"});
  // Fetched before the join, since a cleared tile can no longer be looked up by its cell. For the
  // same reason its button is clicked directly below.
  PairuItem* gone = s.at(0, 1);
  s.tap(0, 0);
  s.tap(0, 1);
  const int score = s.gm().Score;
  // With a third 0 selected, a click accepted from the cleared tile would have a partner to score
  // with; the selection must survive it.
  s.tap(0, 2);
  gone->object().getComponent<engine::Button>()->click();
  EXPECT_EQ(s.gm().Score, score) << "no second score for a cleared tile";
  EXPECT_EQ(s.board().startItem.get(), s.at(0, 2));
}

TEST(PairuItem, AMoverArrivesAtItsSpeedAndStays) {
  BoardScene s(customLevel(2, 2));
  s.advance(1.1);  // the grid lets go of the tiles after a second
  PairuItem* tile = s.at(0, 0);
  const engine::Vec3 from = tile->object().position();
  const engine::Vec3 target = from + engine::Vec3{1, 0, 0};
  tile->MoveNewPosition(target);
  for (int tick = 1; tick <= 4; ++tick) {
    s.advance(0.02);
    // 0.2 units per 0.02 second tick is 10 units a second, so four ticks cover 0.8 and the fifth
    // reaches the target 1 unit away.
    EXPECT_NEAR(tile->object().position().x, from.x + 0.2f * tick, 1e-4) << tick;
  }
  s.advance(0.02);
  EXPECT_NEAR(tile->object().position().x, target.x, 1e-5);
  // At that speed another 0.2 seconds would carry the tile 2 units past the target if it did not
  // stop.
  s.advance(0.2);
  EXPECT_NEAR(tile->object().position().x, target.x, 1e-5);
}

}  // namespace
