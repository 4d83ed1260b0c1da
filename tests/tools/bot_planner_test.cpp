// The bot's look-ahead: a line of joins that clears the board when there is one, a plain
// "no" when every line was tried, and lines that really do what they say on the model.
#include "tools/bot_planner.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

using namespace PairuGame;

/// Rows of kinds, "." for a free cell, an "L" after a kind for a locked tile.
BotModel board(const std::vector<std::string>& rows,
               ArcadeGravityDirection gravity = ArcadeGravityDirection::None) {
  std::vector<std::vector<int>> kinds;
  std::vector<bool> locks;
  for (const auto& row : rows) {
    std::istringstream in(row);
    kinds.emplace_back();
    for (std::string w; in >> w;) {
      kinds.back().push_back(w == "." ? -1 : std::stoi(w));
      if (w != ".") locks.push_back(w.find('L') != std::string::npos);
    }
  }
  BotModel m = BotModel::fromKinds(kinds, gravity);
  for (int i = 0; i < m.slots(); ++i)
    if (locks[size_t(i)]) m.mark(i, true, false);
  return m;
}

/// Plays `plan` on `start`; true when every join was joinable in its turn and the board ends empty.
bool replays(BotModel start, const BotPlanner::Plan& plan) {
  for (const BotModel::Join& j : plan.joins) {
    if (!start.joinable(j.a, j.b)) return false;
    start.join(j.a, j.b);
  }
  return start.empty();
}

/// The board's first join, in board order, until none is left: a player without foresight.
bool firstJoinClears(BotModel m) {
  for (auto joins = m.joins(); !joins.empty(); joins = m.joins()) m.join(joins.front().a, joins.front().b);
  return m.empty();
}

TEST(BotPlanner, FindsALineThatClearsAndSaysNoWhenNoneCan) {
  const BotModel easy = board({"0 1 1 0", "2 2 3 3"});
  const BotPlanner::Plan plan = BotPlanner::plan(easy, 100);
  EXPECT_TRUE(plan.clears);
  EXPECT_TRUE(plan.complete);
  EXPECT_EQ(plan.joins.size(), 4u);
  EXPECT_TRUE(replays(easy, plan));

  // Each kind sits corner to corner: four segments would be needed.
  const BotPlanner::Plan stuck = BotPlanner::plan(board({"0 1", "1 0"}), 100);
  EXPECT_FALSE(stuck.clears);
  EXPECT_TRUE(stuck.complete);
  EXPECT_TRUE(stuck.joins.empty());

  // A lock opens at its first join and the tile stays for a second one.
  const BotModel locked = board({"0L 0 0"});
  const BotPlanner::Plan opened = BotPlanner::plan(locked, 100);
  EXPECT_TRUE(opened.clears);
  EXPECT_TRUE(replays(locked, opened));
}

TEST(BotPlanner, ClearsBoardsAPlayerWithoutForesightBlocks) {
  // Random small boards, with and without gravity: wherever taking the first join blocks a
  // board that a line could clear, the planner finds such a line, and the same one each time.
  std::mt19937 draws(11);
  int rescued = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const auto gravity = trial % 2 ? ArcadeGravityDirection::Down : ArcadeGravityDirection::None;
    std::vector<int> kinds;
    for (int k = 0; k < 6; ++k) kinds.insert(kinds.end(), {k % 4, k % 4});
    std::shuffle(kinds.begin(), kinds.end(), draws);
    std::vector<std::vector<int>> rows(3);
    for (int i = 0; i < 12; ++i) rows[size_t(i / 4)].push_back(kinds[size_t(i)]);
    const BotModel m = BotModel::fromKinds(rows, gravity);
    const BotPlanner::Plan deep = BotPlanner::plan(m, 100000);
    ASSERT_TRUE(deep.complete);
    const BotPlanner::Plan plan = BotPlanner::plan(m, 600);
    EXPECT_EQ(plan.clears, deep.clears) << "trial " << trial;
    if (plan.clears) {
      EXPECT_TRUE(replays(m, plan)) << "trial " << trial;
    }
    EXPECT_EQ(BotPlanner::plan(m, 600).joins.size(), plan.joins.size());
    if (deep.clears && !firstJoinClears(m)) ++rescued;
  }
  EXPECT_GT(rescued, 0) << "the sample holds boards where foresight matters";
}

}  // namespace
