// The bot plays the real play scene as a good player would: it completes every level of the
// built-in content in every mode, and a soak of the bot mixed with random taps keeps the
// board's books straight after every tap.
#include "tools/autoplay_bot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "board/board_text.h"
#include "board/handle_gameplay.h"
#include "board/level_content.h"
#include "board/pairu_item.h"
#include "game/game_content.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "platform/button.h"
#include "platform/headless/headless_host.h"
#include "platform/log.h"
#include "platform/random.h"
#include "tests/tools/play_scene_fixture.h"

using namespace PairuGame;

namespace {

using State = GameManager::GameState;

using PairuGame::testing::kModes;
using PairuGame::testing::modeContent;
using PairuGame::testing::PlayScene;

/// Plays until the level ends; `between` is the game time let pass after every move.
State playOut(PlayScene& scene, AutoplayBot& bot, double between, double limit = 3600) {
  for (double t = 0; t < limit; t += between) {
    if (bot.step() == AutoplayBot::Move::Finished) break;
    scene.advance(between);
  }
  return scene.gm().State;
}

struct BotRun {
  GameMode mode;
  unsigned seed;
};

class AutoplayBotLevels : public ::testing::TestWithParam<BotRun> {};

TEST_P(AutoplayBotLevels, CompletesEveryLevelOfTheMode) {
  const auto [mode, seed] = GetParam();
  const int levels = int(modeContent(mode).Levels.size());
  ASSERT_GT(levels, 0);
  for (int level = 1; level <= levels; ++level) {
    PlayScene scene(mode, level, seed * 1000 + unsigned(level));
    AutoplayBot bot;
    EXPECT_EQ(playOut(scene, bot, 0.5), State::GameSuccess)
        << gameModeName(mode) << " level " << level << " seed " << seed << " tiles left "
        << HandleGameplay::Instance->pairuItems.size() << " swaps left " << scene.gm().SwapLeft;
  }
}

std::vector<BotRun> botRuns() {
  std::vector<BotRun> runs;
  for (GameMode mode : kModes)
    for (unsigned seed : {1u, 2u, 3u}) runs.push_back({mode, seed});
  return runs;
}

INSTANTIATE_TEST_SUITE_P(AutoplayBot, AutoplayBotLevels, ::testing::ValuesIn(botRuns()), [](const auto& p) {
  return std::string(gameModeName(p.param.mode)) + "_seed" + std::to_string(p.param.seed);
});

// The books of a board: what each kind has on the board, and what left it.
struct Books {
  std::map<int, int> kinds;
  size_t tiles = 0;
};

Books books(HandleGameplay& board) {
  Books b;
  for (auto& ref : board.pairuItems)
    if (ref && ref->enabled()) ++b.kinds[ref->ID], ++b.tiles;
  return b;
}

TEST(AutoplayBot, SoakWithRandomTapsKeepsTheBoardsBooks) {
  for (GameMode mode : kModes)
    for (unsigned seed = 1; seed <= 3; ++seed) {
      const int levels = int(modeContent(mode).Levels.size());
      const int level = 1 + int((seed * 7 + unsigned(mode) * 5) % unsigned(levels));
      PlayScene scene(mode, level, seed);
      std::vector<std::string> floating;
      GameManager::floatingTextObserver = [&](const std::string& text) { floating.push_back(text); };
      // Tiles the board gives up on (no tile of their kind left to join them) leave unscored.
      size_t givenUp = 0;
      const std::string giveUp = "No pair can be joined any more: ";
      const int sink = engine::Log::addSink([&](bool, const std::string& line) {
        if (line.rfind(giveUp, 0) == 0) givenUp += std::stoul(line.substr(giveUp.size()));
      });
      AutoplayBot bot;
      long long points = 0;
      scene.gm().Score = 0;
      size_t cleared = 0;
      for (int move = 0; move < 4000; ++move) {
        auto* board = HandleGameplay::Instance.get();
        ASSERT_TRUE(board);
        const Books before = books(*board);
        const size_t scoredBefore = floating.size(), givenUpBefore = givenUp;
        if (scene.gm().State == State::Playing && engine::Random::range(0, 3) == 0) {
          // A random tap on a random cell, as a careless player would.
          if (PairuItem* t = board->tileAt(engine::Random::range(0, board->gridRows()),
                                           engine::Random::range(0, board->gridColumns())))
            t->object().getComponent<engine::Button>()->click();
        } else if (bot.step() == AutoplayBot::Move::Finished) {
          break;
        }
        scene.advance(0.5);
        const Books after = books(*board);
        // Kinds leave only with their tiles, and each tile that left scored exactly once.
        const size_t left = before.tiles - after.tiles;
        const size_t scored = floating.size() - scoredBefore + (givenUp - givenUpBefore);
        cleared += left;
        EXPECT_LE(after.tiles, before.tiles);
        EXPECT_EQ(scored, left) << gameModeName(mode) << " seed " << seed << " move " << move;
        int kindLoss = 0;
        for (auto [kind, n] : before.kinds) {
          const int now = after.kinds.count(kind) ? after.kinds.at(kind) : 0;
          EXPECT_LE(now, n);
          kindLoss += n - now;
        }
        for (auto [kind, n] : after.kinds) EXPECT_TRUE(before.kinds.count(kind)) << "a kind appeared";
        EXPECT_EQ(size_t(kindLoss), left);
        for (size_t k = scoredBefore; k < floating.size(); ++k) points += std::stoll(floating[k].substr(1));
        EXPECT_EQ(scene.gm().Score, points) << "the score is the sum of the tiles' points";
      }
      EXPECT_NE(scene.gm().State, State::Playing) << gameModeName(mode) << " seed " << seed << " never ended";
      EXPECT_GT(cleared, 0u);
      GameManager::floatingTextObserver = nullptr;
      engine::Log::removeSink(sink);
    }
}

}  // namespace
