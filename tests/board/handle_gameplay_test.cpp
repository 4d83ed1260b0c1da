// The board: layout and the aspect rule, the show-up, hints and the automatic hint, the
// reshuffle, the check that some pair is still joinable, gravity and explosions.
#include "board/handle_gameplay.h"

#include <gtest/gtest.h>

#include <map>

#include "board/board_shuffle.h"
#include "platform/rect_transform.h"
#include "tests/board/board_scene.h"

using namespace PairuGame;
using namespace PairuGame::testing;

namespace {

bool contains(const std::vector<std::string>& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

// Counts tiles by their text token, marks included, so "0L" and "0" are separate entries. Equal
// maps mean the same kinds with the same marks, wherever the tiles lie.
std::map<std::string, int> tokenCounts(BoardScene& s) {
  std::map<std::string, int> counts;
  for (auto& ref : s.board().pairuItems) ++counts[BoardText::token(*ref)];
  return counts;
}

// Stops at the first tile that finds a partner. An empty board gives false.
bool anyJoinable(BoardScene& s) {
  for (auto& ref : s.board().pairuItems)
    if (ref->CheckHint(false)) return true;
  return false;
}

// ---- layout -------------------------------------------------------------------------------

struct LayoutCase {
  const char* name;
  int width, height;
  MatrixSize size;
  // What the template asks for, which the screen can overrule: custom_14x9_on_3_4 asks for 9
  // columns and gets 11. With a named size these two are ignored, as in large_on_3_4, where 7 x 12
  // becomes 16 x 9.
  int rows, cols;
  const char* label;  // "" for none
  int expectRows, expectCols;
  float expectCell;
  float popUpY;  // 0: the panels stay
};

class BoardLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(BoardLayout, FitsTheGridToTheScreen) {
  const LayoutCase& c = GetParam();
  LevelTemplate t;
  t.matrixSize = c.size;
  t.rowItems = c.rows;
  t.columnItem = c.cols;
  BoardScene s(t, 1, c.width, c.height);
  ASSERT_FALSE(s.log.empty());
  EXPECT_EQ(s.log[0].rfind("Aspect Ratio:", 0), 0u) << s.log[0];
  if (*c.label) {
    ASSERT_GE(s.log.size(), 2u);
    EXPECT_EQ(s.log[1], c.label);
  } else {
    // A label such as "3:4" has its colon at index 1, so this tells the next log line from a label
    // of that form.
    EXPECT_NE(s.log[1].find(':'), 1u);  // no ratio label follows
  }
  EXPECT_EQ(s.board().gridRows(), c.expectRows);
  EXPECT_EQ(s.board().gridColumns(), c.expectCols);
  EXPECT_EQ(s.board().cellSize(), c.expectCell);
  // One tile for each cell, for example 7 x 12 = 84.
  EXPECT_EQ(s.board().pairuItems.size(), size_t(c.expectRows * c.expectCols));
  auto* popUp = s.e.find("PopUp1")->getComponent<engine::RectTransform>();
  EXPECT_EQ(popUp->anchoredPosition().y, c.popUpY);
}

// The ratio is matched with some tolerance: 1601 / 1000 = 1.601 still counts as 10:16, which is
// 1.6. A landscape screen gets no label and leaves the panels where they are, as 9:16 does.
const LayoutCase kLayouts[] = {
    {"fresh_9_16", 1080, 1920, MatrixSize::Custom, 7, 12, "9:16", 7, 12, 35, 0},
    {"custom_14x9_on_3_4", 1536, 2048, MatrixSize::Custom, 14, 9, "3:4", 14, 11, 68, 204},
    {"custom_7_rows_on_3_4", 1536, 2048, MatrixSize::Custom, 7, 12, "3:4", 7, 12, 35, 204},
    {"large_on_3_4", 1536, 2048, MatrixSize::Large, 7, 12, "3:4", 16, 9, 79, 204},
    {"medium_on_2_3", 1280, 1920, MatrixSize::Medium, 7, 12, "2:3", 14, 8, 89, 136},
    {"custom_16_on_3_5", 1080, 1800, MatrixSize::Custom, 16, 8, "3:5", 16, 8, 76, 69},
    {"ratio_1_601_is_10_16", 1000, 1601, MatrixSize::Custom, 12, 6, "10:16", 12, 6, 93, 97},
    {"landscape", 1920, 1080, MatrixSize::Small, 7, 12, "", 12, 7, 101, 0},
};

// The case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(HandleGameplay, BoardLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(HandleGameplay, LogsTheRatioTheModeAndTheDeal) {
  BoardScene s(customLevel(7, 12));
  // The ratio is height over width: 1920 / 1080 on the scene's default screen.
  EXPECT_EQ(s.log[0], "Aspect Ratio:1.7777778");
  EXPECT_TRUE(contains(s.log, "ClassicEasy"));
  EXPECT_TRUE(contains(s.log, "mixedListPairu size: 84pairuItem size: 84"));
}

TEST(HandleGameplay, RevealsTwoTilesPerStepFromBothEnds) {
  // 84 tiles shown two at a time need 42 steps of 0.1 s, so the reveal ends at 4.2 s with the
  // middle tiles, 41 and 42.
  BoardScene s(customLevel(7, 12));
  // Any state other than hidden counts as shown, so a tile still playing its appearance already
  // passes.
  auto shown = [&](int k) { return s.board().tilesMade()[size_t(k)]->anim->stateName() != "hidden"; };
  s.advance(0.08);
  EXPECT_FALSE(shown(0));
  s.advance(0.02);
  EXPECT_TRUE(shown(0));
  EXPECT_TRUE(shown(83));
  EXPECT_FALSE(shown(1));
  s.advance(4.06);  // 41 more steps of 0.1 s end at 4.2 s
  // At 4.16 s 41 steps are done. Tiles 0 to 40 and 43 to 83 are out, and the middle two are still
  // hidden.
  EXPECT_FALSE(s.board().shownUp());
  EXPECT_FALSE(shown(41));
  s.advance(0.04);
  EXPECT_TRUE(s.board().shownUp());
  EXPECT_TRUE(shown(41) && shown(42));
}

TEST(HandleGameplay, FixesItsLayoutAfterOneSecondAndTakesItsBoundsAtPlay) {
  BoardScene s(customLevel(2, 4));
  // The pitch stays 0 until the layout is measured, which other parts of the board can use as a
  // sign that it is not ready.
  EXPECT_EQ(s.board().distance2items, 0);
  s.advance(1.0);
  const float pitch = s.board().distance2items;
  // The pitch is in world units, not pixels: 10 units over 1920 pixels of height make 60 pixels
  // 0.3125.
  EXPECT_NEAR(pitch, 60 * 10.f / 1920, 1e-5);
  EXPECT_FALSE(s.board().gridLayout->isLive());
  // One holder for each cell: 2 x 4 = 8.
  EXPECT_EQ(s.e.find("emptyHolder")->children().size(), 8u);
  s.play();
  auto frame = *s.board().cellFrame();
  EXPECT_NEAR(s.board().minPoint.x, frame.origin.x, 1e-5);
  // y falls as the row number rises, so maxPoint.y belongs to the last row, here one pitch below
  // the first.
  EXPECT_NEAR(s.board().maxPoint.y, frame.origin.y - pitch, 1e-5);
  EXPECT_EQ(s.gm().Timer, 300);
  // Taken once: a second start after the first tile is gone leaves them.
  const engine::Vec2 before = s.board().minPoint;
  s.deal({". 1 2 3", "4 5 6 7"});
  s.gm().StartGame();
  EXPECT_EQ(s.board().minPoint, before);
}

// ---- hints --------------------------------------------------------------------------------

TEST(HandleGameplay, AHintMarksTheFirstTileWithAPartnerAndThePartnerFoundFirst) {
  BoardScene s(customLevel(4, 4));
  s.play();
  // Kind 0 is the only one with more than one tile. The tile at (1,1) reaches (1,3) through the
  // gap on its right and (3,1) through the gap below, so the order of the search decides which
  // becomes hint2.
  s.deal({"1 2 3 4", "5 0 . 0", "6 . 7 8", "9 0 10 11"});
  s.board().CheckHint();
  EXPECT_EQ(s.board().hint1.get(), s.at(1, 1));
  EXPECT_EQ(s.board().hint2.get(), s.at(1, 3)) << "rightwards is explored before downwards";
  EXPECT_EQ(s.at(1, 1)->anim->stateName(), "idle");  // the trigger is taken on the next frame
  s.advance(0.02);
  EXPECT_EQ(s.at(1, 1)->anim->stateName(), "hint");
}

TEST(HandleGameplay, AHintOnABlockedBoardReshufflesForFree) {
  BoardScene s(customLevel(4, 4));
  s.play();
  // The two 0 tiles touch only at a corner and are each walled in by single tiles, so no pair can
  // be joined.
  s.deal({"8 9 1 2", "3 0 4 5", "6 7 0 10", "11 12 13 14"});
  // A selection is set beforehand to show that the free reshuffle drops it.
  s.board().startItem = s.at(0, 0);
  s.log.clear();
  s.board().CheckHint();
  EXPECT_TRUE(contains(s.log, "No Item Available, Swap for free"));
  EXPECT_EQ(s.board().startItem.get(), nullptr);
  EXPECT_TRUE(anyJoinable(s));
}

TEST(HandleGameplay, TheAutomaticHintComesTenSecondsAfterTheLastClearAndOnlyOnce) {
  LevelTemplate t = customLevel(2, 4);
  t.isAutoSearch = true;
  BoardScene s(t);
  s.play();
  s.deal({"0 0 1 1", "2 2 3 3"});
  // Twice the hint's delay passes without a clear, which shows that the countdown begins with a
  // clear and not with play.
  s.advance(20);
  EXPECT_FALSE(s.board().hint1) << "no hint before the first clear";
  s.tap(0, 0);
  s.tap(0, 1);
  // 9.98 s and then 0.02 s bracket the ten-second mark. The tile at (0,2) is then the first one
  // left with a partner.
  s.advance(9.98);
  EXPECT_FALSE(s.board().hint1);
  s.advance(0.02);
  EXPECT_EQ(s.board().hint1.get(), s.at(0, 2));
  // Emptied by hand so that a second automatic hint would show up in the next 30 s.
  s.board().hint1 = nullptr;
  s.advance(30);
  EXPECT_FALSE(s.board().hint1) << "one automatic hint per clear";
}

// ---- reshuffle ----------------------------------------------------------------------------

TEST(HandleGameplay, AReshuffleKeepsCellsKindsAndMarksAndEndsJoinable) {
  // The arrangement is random, so several seeds are tried; the number is printed with a failure so
  // that the run can be repeated.
  for (unsigned seed = 1; seed <= 12; ++seed) {
    BoardScene s(customLevel(4, 6), seed);
    s.play();
    // Ten kinds of two tiles each and four empty cells. Locks and explosive marks sit on one tile
    // of a pair, so a mark that moved to another kind would change the token counts.
    s.deal({"0L 1 2X 3 4 5", "5 . 1 0 . 2", "3 4L 6 6X 7 7", ". 8 8 9 9 ."});
    const auto before = tokenCounts(s);
    const size_t tiles = s.board().pairuItems.size();
    s.board().Swap();
    EXPECT_EQ(tokenCounts(s), before) << seed;
    EXPECT_EQ(s.board().pairuItems.size(), tiles);
    EXPECT_EQ(s.at(1, 1), nullptr) << "cells keep their tiles";
    EXPECT_EQ(s.at(3, 5), nullptr);
    EXPECT_TRUE(anyJoinable(s)) << seed;
  }
}

TEST(HandleGameplay, WhenLuckRunsOutAJoinablePairIsPlacedByHand) {
  BoardScene s(customLevel(4, 4));
  s.play();
  s.deal({"1 2 3 4", "5 0 6 7", "8 9 0 10", "11 12 13 14"});
  std::vector<PairuItem*> tiles;
  // Raw pointers are enough here because the board keeps its own references and no tile leaves it
  // during the test.
  for (auto& ref : s.board().pairuItems) tiles.push_back(ref.get());
  const auto before = tokenCounts(s);
  ASSERT_FALSE(anyJoinable(s));
  // Called directly, since a whole reshuffle may find a joinable arrangement by luck and never
  // need this step.
  EXPECT_TRUE(BoardShuffle::placeJoinablePair(tiles));
  EXPECT_TRUE(anyJoinable(s));
  EXPECT_EQ(tokenCounts(s), before);
}

// No kind has two tiles: no arrangement can ever join a pair. The reshuffle ends at once and
// the level ends as cleared, without points for tiles nobody joined.
TEST(HandleGameplay, ABoardThatCanNeverBeClearedEndsTheLevel) {
  BoardScene s(customLevel(2, 4));
  s.play();
  s.deal({"0 0 1 2", "3L . . ."});
  s.tap(0, 0);
  s.tap(0, 1);
  // Taken after the join, whose points count. Any later difference could only come from the tiles
  // the reshuffle removes.
  const int score = s.gm().Score;
  s.board().Swap();
  EXPECT_TRUE(s.board().pairuItems.empty());
  EXPECT_EQ(s.probe().successes, 1);
  EXPECT_EQ(s.gm().State, GameManager::GameState::GameSuccess);
  EXPECT_EQ(s.gm().Score, score);
}

TEST(HandleGameplay, TheStartCheckOnAnUnclearableDealEndsAndLeavesTheBoardAlone) {
  BoardScene s(customLevel(2, 2));
  s.deal({"0 1", "2 3"});
  s.advance(1.2);  // nothing to join, nothing a reshuffle can do: the check must still end
  s.play();
  EXPECT_EQ(s.cells(), (std::vector<std::string>{"0 1", "2 3"}));
  // The same kind of dead board ends as cleared when Swap() is called, but the check at the start
  // must not award a success.
  EXPECT_EQ(s.probe().successes, 0);
}

// ---- the availability check ---------------------------------------------------------------

TEST(HandleGameplay, ABlockedBoardAfterAJoinLeadsToCantLink) {
  // Without swaps left a blocked board loses the level; with two left the player can still
  // reshuffle, so play goes on.
  for (int swaps : {0, 2}) {
    BoardScene s(customLevel(4, 4));
    s.play();
    // Clearing the 8 tiles opens the way up from the 0 at (1,1), but the 0 at (2,2) stays enclosed
    // by 4, 7, 9 and 12. The join itself is what leaves the board blocked.
    s.deal({"8 8 1 2", "3 0 4 5", "6 7 0 9", "10 11 12 13"});
    s.gm().SwapLeft = swaps;
    s.tap(0, 0);
    s.tap(0, 1);
    // The check runs about one second after the join: nothing has happened at 0.98 s, and the
    // result is there at 1.02 s.
    s.advance(0.98);
    EXPECT_EQ(s.probe().gameOvers, 0);
    s.advance(0.04);
    EXPECT_EQ(s.probe().gameOvers, swaps == 0 ? 1 : 0) << swaps;
    EXPECT_EQ(s.gm().State, swaps == 0 ? GameManager::GameState::GameOver : GameManager::GameState::Playing);
  }
}

TEST(HandleGameplay, ClearingTheLastPairSucceedsOnceAndTheLaterCheckStaysQuiet) {
  BoardScene s(customLevel(1, 2));
  s.play();
  s.deal({"0 0"});
  s.tap(0, 0);
  s.tap(0, 1);
  // Success comes with the second tap itself, before any further frame.
  EXPECT_EQ(s.probe().successes, 1);
  EXPECT_EQ(s.gm().Combo, 1);
  // Long enough to pass the check one second after the join, which must not take the empty board
  // for a blocked one.
  s.advance(2);
  EXPECT_EQ(s.probe().successes, 1);
  EXPECT_EQ(s.probe().gameOvers, 0);
}

TEST(HandleGameplay, TimeChallengeGivesTheClockBackAtEveryClearedTile) {
  LevelTemplate t = customLevel(2, 4);
  t.Mode = GameMode::TimeChallenge;
  BoardScene s(t);
  s.play();
  s.deal({"0 0 1 1", "2 2 3 3"});
  s.advance(3);
  // In this mode the time counts up from 0 during play, so a clear that gives the clock back sets
  // it to 0.
  EXPECT_GT(s.gm().time, 2.9f);
  s.tap(0, 0);
  s.tap(0, 1);
  EXPECT_EQ(s.gm().time, 0);
}

// ---- gravity ------------------------------------------------------------------------------

struct GravityCase {
  const char* name;
  ArcadeGravityDirection direction;
  // The expected rows once the two 9 tiles have left the middle of row 1.
  std::vector<std::string> after;
};

class BoardGravity : public ::testing::TestWithParam<GravityCase> {};

TEST_P(BoardGravity, RemainingTilesCloseUpTowardTheEdge) {
  BoardScene s(customLevel(4, 4, GetParam().direction));
  s.play();
  // The last pair keeps the board alive after the join (a board of lone tiles would end).
  s.deal({"0 1 2 3", "4 9 9 5", "6 7 8 10", "11 12 13 13"});
  // Gravity has a full second on a full board first, so movement without a gap would be caught
  // before the join.
  s.advance(1);
  EXPECT_EQ(s.cells()[1], "4 9 9 5") << "a full board does not move";
  s.tap(1, 1);
  s.tap(1, 2);
  s.advance(1);
  EXPECT_EQ(s.cells(), GetParam().after);
}

// Going down, the 1 and 2 of the top row drop into the gap. Going up, the 7 and 12 of column 1 and
// the 8 and 13 of column 2 each rise by one row. Sideways, only row 1 changes.
const GravityCase kGravity[] = {
    {"down", ArcadeGravityDirection::Down, {"0 . . 3", "4 1 2 5", "6 7 8 10", "11 12 13 13"}},
    {"up", ArcadeGravityDirection::Up, {"0 1 2 3", "4 7 8 5", "6 12 13 10", "11 . . 13"}},
    {"left", ArcadeGravityDirection::Left, {"0 1 2 3", "4 5 . .", "6 7 8 10", "11 12 13 13"}},
    {"right", ArcadeGravityDirection::Right, {"0 1 2 3", ". . 4 5", "6 7 8 10", "11 12 13 13"}},
    {"none", ArcadeGravityDirection::None, {"0 1 2 3", "4 . . 5", "6 7 8 10", "11 12 13 13"}},
};

INSTANTIATE_TEST_SUITE_P(HandleGameplay, BoardGravity, ::testing::ValuesIn(kGravity),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(HandleGameplay, GravityWaitsForTheMeasuredPitch) {
  BoardScene s(customLevel(1, 4, ArcadeGravityDirection::Left));
  s.deal({"0 1 1 0"});
  // The layout is measured at one second, so starting at 0.4 s leaves a stretch of play with a
  // pitch of 0. The tiles must keep their cells through it.
  s.advance(0.4);
  s.gm().StartGame();  // before the layout is fixed
  s.advance(1);
  EXPECT_NEAR(s.board().distance2items, 60 * 10.f / 1920, 1e-5);
  EXPECT_EQ(s.cells()[0], "0 1 1 0");
}

TEST(HandleGameplay, GravityWaitsForPlay) {
  BoardScene s(customLevel(2, 2, ArcadeGravityDirection::Down));
  // Gets past the measuring of the layout, so a missing pitch cannot be what holds the tiles.
  // StartGame() is never called, and the 0 and 1 stay above two empty cells.
  s.advance(1.1);
  s.deal({"0 1", ". ."});
  s.advance(1);
  EXPECT_EQ(s.cells()[0], "0 1");
}

// ---- explosions ---------------------------------------------------------------------------

TEST(HandleGameplay, AnExplosionClearsTheWholeKindOnceEach) {
  struct Case {
    std::vector<std::string> rows;
    std::pair<int, int> first, second;
    std::vector<std::string> after;
    // Counted through the floating texts, one for each cleared tile, so a tile cleared twice would
    // raise the number.
    int tilesScored;
  };
  // In these deals an X marks an explosive tile and an L a locked one. In the first case the blast
  // also takes the locked 0 at (1,2): two joined and two exploded make 4.
  const Case cases[] = {
      // Explosive tile picked first: its partner is cleared once, the rest of the kind next frame.
      {{"0X 0 1 1", "0 2 0L 3"}, {0, 0}, {0, 1}, {". . 1 1", ". 2 . 3"}, 4},
      // The explosive tile elsewhere: joining two others of its kind sets nothing off.
      {{"0 0 1 1", "0X 2 0 3"}, {0, 0}, {0, 1}, {". . 1 1", "0X 2 0 3"}, 2},
      // Two explosive tiles of one kind.
      {{"0X 0X 1 1", "0 2 0 3"}, {0, 0}, {0, 1}, {". . 1 1", ". 2 . 3"}, 4},
  };
  for (const Case& c : cases) {
    BoardScene s(customLevel(2, 4));
    s.play();
    s.deal(c.rows);
    s.tap(c.first.first, c.first.second);
    s.tap(c.second.first, c.second.second);
    // The rest of the kind goes on a later frame than the joined pair, so the board is read only
    // after a short wait.
    s.advance(0.1);
    EXPECT_EQ(s.cells(), c.after) << c.rows[0];
    EXPECT_EQ(int(s.floating.size()), c.tilesScored) << c.rows[0];
  }
}

TEST(HandleGameplay, AnExplosionThatTakesTheLastTilesSucceedsOnce) {
  BoardScene s(customLevel(2, 2));
  s.play();
  s.deal({"0X 0", "0L 0"});
  s.tap(0, 0);
  s.tap(0, 1);
  // Runs past the check one second after the join, so a second success from there would be counted
  // too.
  s.advance(2);
  EXPECT_TRUE(s.board().pairuItems.empty());
  EXPECT_EQ(s.probe().successes, 1);
  // 10 for the pair, then each exploded tile with the raised combo.
  EXPECT_EQ(s.floating, (std::vector<std::string>{"+5", "+5", "+10", "+10"}));
}

}  // namespace

namespace {

// ---- what must not crash, hang or score twice ---------------------------------------------

TEST(HandleGameplay, TapsBeforeTheLayoutIsFrozenPickNothingSoNoTileChangesCell) {
  // While the grid layout still places the tiles by their order, a cleared pair would pull
  // every later tile back two cells when it leaves.
  BoardScene s(customLevel(2, 4));
  // Dealt straight after the scene is built, while the grid layout is still live.
  s.deal({"0 0 1 1", "2 2 3 3"});
  ASSERT_FALSE(s.board().layoutFrozen());
  s.tap(0, 0);
  s.tap(0, 1);
  EXPECT_EQ(s.board().startItem.get(), nullptr);
  // Counts the links drawn. Still 0 here, it shows that the early taps joined nothing, and it
  // becomes 1 after the same taps on the frozen layout.
  EXPECT_EQ(s.board().numberLine, 0);
  EXPECT_EQ(s.board().pairuItems.size(), 8u);
  s.advance(1.1);
  ASSERT_TRUE(s.board().layoutFrozen());
  s.tap(0, 0);
  s.tap(0, 1);
  EXPECT_EQ(s.board().numberLine, 1);
  s.advance(2);  // the pair's clear animation ends and the tiles leave the scene
  EXPECT_EQ(s.cells(), (std::vector<std::string>{". . 1 1", "2 2 3 3"}));
}

TEST(HandleGameplay, AnOddBoardLeavesTheUndealtCellEmpty) {
  // 3 x 3 gives nine cells, but tiles are dealt in pairs, so eight are filled and one is left
  // over.
  LevelTemplate t = customLevel(3, 3);
  t.maxTypeOfItems = 2;
  BoardScene s(t);
  // tilesMade() has an entry for each cell, while pairuItems holds only the tiles in play, so the
  // two differ by the cell without a tile.
  EXPECT_EQ(s.board().tilesMade().size(), 9u);
  EXPECT_EQ(s.board().pairuItems.size(), 8u);
  EXPECT_TRUE(contains(s.log, "error: The deal holds 8 tiles for 9 cells; 1 cells stay empty"));
  s.play();  // and the level plays on
  EXPECT_EQ(s.gm().State, GameManager::GameState::Playing);
}

TEST(HandleGameplay, AnAbsurdGridMakesNoTiles) {
  // A million cells are refused outright, with an error in the log, instead of being cut down to a
  // smaller board.
  BoardScene s(customLevel(1000, 1000));
  EXPECT_TRUE(s.board().pairuItems.empty());
  EXPECT_TRUE(
      contains(s.log, "error: The board of 1000 x 1000 cells is too large to make; no tiles are made"));
}

TEST(HandleGameplay, ALevelAlreadyLostIsNotLostAgainByALaterCheck) {
  BoardScene s(customLevel(4, 4));
  s.play();
  s.deal({"8 8 1 2", "3 0 4 5", "6 7 0 9", "10 11 12 13"});
  s.tap(0, 0);
  s.tap(0, 1);
  // Ends the level in the second between the join and its check. The board is blocked as well, so
  // the check would otherwise have its own reason to report a loss.
  s.gm().OutOfTime();
  s.advance(1.1);
  EXPECT_EQ(s.probe().gameOvers, 1) << "the check after the join finds the level over";
}

TEST(HandleGameplay, TheLandscapeSizeRulesKeyOnColumns) {
  struct Case {
    int rows, cols;
    float size;
    int rowsAfter;
  };
  // With 12, 14 or 16 columns the cell size changes and the rows go from 7 to 9 or from 8 to 10.
  // Nine columns match no rule, so 35 and 7 stay as they were.
  for (Case c : {Case{7, 16, 40, 9}, Case{7, 14, 50, 9}, Case{8, 12, 60, 10}, Case{7, 9, 35, 7}}) {
    BoardScene s(customLevel(c.rows, c.cols));
    // The template's cell size is 60, which is also the result expected for 12 columns. Starting
    // from 35 makes a rule that did nothing visible.
    s.board().sizeOfItem = 35;
    s.board().SetSizeItemLandscapeLeft(40);
    s.board().SetRowItem();
    EXPECT_EQ(s.board().sizeOfItem, c.size) << c.cols;
    EXPECT_EQ(s.board().rowItems, c.rowsAfter) << c.cols;
  }
}

}  // namespace
