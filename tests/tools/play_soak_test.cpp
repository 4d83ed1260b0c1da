// A soak of careless play over every mode: taps on random cells and joins, and the hint,
// swap, pause, restart and next buttons pressed at random moments, often in the same frame
// as a join. After every tap and press each kind on the board still has an even number of
// unlocked tiles (a join keeps that parity, a lock opening included; an odd kind can never be
// cleared), and each level, played out at the end, ends. PAIRU_SOAK_MOVES sets the moves per
// mode and seed (a long run outside CI); the figures are printed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "board/handle_gameplay.h"
#include "board/pairu_item.h"
#include "game/game_manager.h"
#include "platform/button.h"
#include "platform/random.h"
#include "screens/gui_ui.h"
#include "screens/menu_manager.h"
#include "tests/tools/play_scene_fixture.h"
#include "tools/autoplay_bot.h"

using namespace PairuGame;

namespace {

using State = GameManager::GameState;
using PairuGame::testing::kModes;
using PairuGame::testing::PlayScene;

struct Figures {
  long moves = 0, taps = 0, presses = 0, violations = 0, levelsEnded = 0;
};

/// The kinds on the board whose unlocked tiles are odd in number.
std::vector<int> oddKinds(HandleGameplay& board) {
  std::map<int, int> unlocked;
  for (auto& ref : board.pairuItems)
    if (auto* tile = ref.get(); tile && tile->enabled()) unlocked[tile->ID] += tile->isLocked() ? 0 : 1;
  std::vector<int> odd;
  for (auto [kind, count] : unlocked)
    if (count % 2 != 0) odd.push_back(kind);
  return odd;
}

/// One careless move: a tap, a join by the bot, or a button; true for a tap or a press.
bool carelessMove(AutoplayBot& bot, Figures& figures) {
  auto* board = HandleGameplay::Instance.get();
  auto* hud = GUI_UI::instance.get();
  auto* menu = MenuManager::Instance.get();
  const int roll = engine::Random::range(0, 100);
  if (roll < 35 && board && board->dealt()) {
    if (PairuItem* tile = board->tileAt(engine::Random::range(0, board->gridRows()),
                                        engine::Random::range(0, board->gridColumns())))
      tile->object().getComponent<engine::Button>()->click();
    ++figures.taps;
    return true;
  }
  if (roll < 70) {
    // Right after a join, often a button in the same frame: the join's own effects (an
    // explosion, the dead-board check) are still to come.
    const bool selected = board && board->startItem.get();
    if (bot.step() == AutoplayBot::Move::Tapped && selected && !board->startItem.get() &&
        engine::Random::range(0, 2) == 0) {
      ++figures.presses;
      if (hud) engine::Random::range(0, 3) ? hud->Swap() : hud->Hint();
      return true;
    }
    return false;
  }
  ++figures.presses;
  if (roll < 80 && hud)
    hud->Hint();
  else if (roll < 90 && hud)
    hud->Swap();
  else if (roll < 96 && menu)
    menu->Pause();
  else if (roll < 98 && menu)
    menu->Restart();
  else if (menu)
    menu->Next();
  return true;
}

/// Often no time at all, so that a press lands in the same frame as the join before it.
double carelessPause() {
  const double pauses[] = {0, 0, 0, 0.02, 0.1, 0.5, 1.2};
  return pauses[engine::Random::range(0, 7)];
}

/// Counts a board once, at the first check that finds an odd kind on it.
void checkBoard(Figures& figures, GameMode mode, unsigned seed, const HandleGameplay*& lastBad) {
  auto* board = HandleGameplay::Instance.get();
  if (!board || !board->dealt() || board == lastBad) return;
  std::vector<int> odd = oddKinds(*board);
  if (odd.empty()) return;
  lastBad = board;
  if (++figures.violations <= 5)
    ADD_FAILURE() << gameModeName(mode) << " seed " << seed << " move " << figures.moves << ": kind "
                  << odd[0] << " has an odd number of unlocked tiles";
}

/// Takes a paused level out of its pause, as the player would with the pause button.
void resume() {
  auto* gm = GameManager::Instance.get();
  auto* menu = MenuManager::Instance.get();
  bool pausePanelUp = menu && menu->GUI_Pause && menu->GUI_Pause->activeInHierarchy();
  if (gm && gm->State == State::Pause && pausePanelUp) menu->Pause();
}

/// Plays the level as a good player would until it ends; false when it never does.
bool playsOut(PlayScene& scene) {
  AutoplayBot bot;
  for (double t = 0; t < 3600; t += 0.5) {
    if (bot.step() == AutoplayBot::Move::Finished) return true;
    scene.advance(0.5);
  }
  return false;
}

long movesPerRun() {
  const char* asked = std::getenv("PAIRU_SOAK_MOVES");
  return asked && std::atol(asked) > 0 ? std::atol(asked) : 150;
}

}  // namespace

TEST(PlaySoak, RandomTapsAndPressesKeepEveryKindPairable) {
  Figures figures;
  const long moves = movesPerRun();
  const unsigned seeds = moves > 1000 ? 5 : 2;
  for (GameMode mode : kModes)
    for (unsigned seed = 1; seed <= seeds; ++seed) {
      PlayScene scene(mode, 1 + int(seed % 3), seed);
      AutoplayBot bot;
      const HandleGameplay* lastBad = nullptr;
      for (long move = 0; move < moves; ++move, ++figures.moves) {
        auto* gm = GameManager::Instance.get();
        if (gm && (gm->State == State::GameSuccess || gm->State == State::GameOver)) {
          ++figures.levelsEnded;
          if (auto* menu = MenuManager::Instance.get())
            engine::Random::range(0, 2) ? menu->Next() : menu->Restart();
          scene.advance(5.5);
          continue;
        }
        carelessMove(bot, figures);
        checkBoard(figures, mode, seed, lastBad);
        scene.advance(carelessPause());
        checkBoard(figures, mode, seed, lastBad);
      }
      resume();
      EXPECT_TRUE(playsOut(scene)) << gameModeName(mode) << " seed " << seed << ": the level never ended";
      ++figures.levelsEnded;
    }
  std::cout << "[ soak ] " << figures.moves << " moves (" << figures.taps << " taps, " << figures.presses
            << " presses), " << figures.levelsEnded << " levels ended, " << figures.violations
            << " boards with an odd kind\n";
  EXPECT_EQ(figures.violations, 0);
}
