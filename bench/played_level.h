#pragma once
// A whole level played by the bot in a headless game, as the benchmarks of the play screen
// use it: the play scene loaded fresh, a bot move every half second of game time (the pace
// of the windowed game's autoplay), and a callback after every pass of the main loop while
// the level is in play. The log is silenced.
#include <string>
#include <utility>
#include <vector>

#include "game/game_content.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "platform/headless/headless_host.h"
#include "platform/log.h"
#include "platform/random.h"
#include "screens/scenes.h"
#include "tools/autoplay_bot.h"

namespace bench {

/// A 144-tile board with 36 kinds; gravity pulls the tiles down after every join, so the
/// board moves through the whole level.
inline std::vector<std::pair<std::string, std::string>> largeGravityLevel() {
  return {{"matrixSize", "Large"},
          {"maxTypeOfItems", "36"},
          {"_ArcadeGravityDirection", "Down"},
          {"timer", "100000"}};
}

class PlayedLevel {
 public:
  struct NoHook {
    void operator()() const {}
  };
  PlayedLevel(std::vector<std::pair<std::string, std::string>> overrides, unsigned seed, int width = 1080,
              int height = 1920) {
    host_.setScreen(width, height);
    PairuGame::GameContent::setOverrides(std::move(overrides));
    PairuGame::GlobalValue::Mode(PairuGame::GameMode::ClassicEasy);
    engine::Random::seed(seed);
    PairuGame::registerScenes(host_.engine());
    host_.engine().loadSceneNow("PlayP");
  }
  ~PlayedLevel() {
    PairuGame::GameContent::reset();
    engine::Log::removeSink(sink_);
  }
  PlayedLevel(const PlayedLevel&) = delete;
  PlayedLevel& operator=(const PlayedLevel&) = delete;

  engine::HeadlessHost& host() { return host_; }
  engine::Engine& engine() { return host_.engine(); }

  /// Plays to the end, `passSeconds` of game time per pass of the main loop; `beforePass`
  /// runs before each pass (after the bot's move, which is not the game's work) and
  /// `afterPass` after each pass while the level is in play. True when the bot cleared the board.
  template <class AfterPass, class BeforePass = NoHook>
  bool play(AfterPass afterPass, double passSeconds = 0.02, BeforePass beforePass = {}) {
    PairuGame::AutoplayBot bot;
    const int passesPerMove = int(0.5 / passSeconds + 0.5);
    for (int move = 0; move < 4000; ++move) {
      if (bot.step() == PairuGame::AutoplayBot::Move::Finished) break;
      for (int k = 0; k < passesPerMove; ++k) {
        beforePass();
        host_.engine().runFrame(passSeconds);
        if (inPlay()) afterPass();
      }
    }
    auto* gm = PairuGame::GameManager::Instance.get();
    return gm && gm->State == PairuGame::GameManager::GameState::GameSuccess;
  }

  static bool inPlay() {
    auto* gm = PairuGame::GameManager::Instance.get();
    return gm && gm->State == PairuGame::GameManager::GameState::Playing;
  }

 private:
  int sink_ = engine::Log::addSink([](bool, const std::string&) {});
  engine::HeadlessHost host_;
};

}  // namespace bench
