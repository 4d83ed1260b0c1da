// The play scene's own costs on a 144-tile board: building the scene (the driver, the sound
// manager, the six modes with every level template, the HUD and panels) and dealing the
// board; and a pass of the main loop while the level is played, with and without its fixed
// tick.
#include <benchmark/benchmark.h>

#include "game/game_content.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "platform/headless/headless_host.h"
#include "platform/log.h"
#include "platform/random.h"
#include "screens/scenes.h"

namespace {

using namespace PairuGame;

/// A headless game with every level turned into a Large board, the log silenced.
struct LargeBoardGame {
  engine::HeadlessHost host;
  int sink = engine::Log::addSink([](bool, const std::string&) {});
  LargeBoardGame() {
    GameContent::setOverrides({{"matrixSize", "Large"}, {"timer", "1000000"}});
    GlobalValue::Mode(GameMode::ClassicEasy);
    engine::Random::seed(11);
    registerScenes(host.engine());
  }
  ~LargeBoardGame() {
    GameContent::reset();
    engine::Log::removeSink(sink);
  }
  LargeBoardGame(const LargeBoardGame&) = delete;
  LargeBoardGame& operator=(const LargeBoardGame&) = delete;
};

void BM_PlaySceneCreateAndDeal(benchmark::State& state) {
  LargeBoardGame game;
  for (auto _ : state) {
    game.host.engine().loadSceneNow("PlayP");
    // A pass with no time in it runs the starts: mode start, the board's layout and its deal.
    game.host.engine().runFrame(0);
  }
}
BENCHMARK(BM_PlaySceneCreateAndDeal)->Unit(benchmark::kMicrosecond);

/// The Large board in play, a second after Play was pressed.
void startPlaying(LargeBoardGame& game) {
  game.host.engine().loadSceneNow("PlayP");
  game.host.advance(20);  // dealt, revealed, the start panel up
  if (auto* gm = GameManager::Instance.get()) gm->StartGame();
  game.host.advance(1);
}

// A pass of the main loop with one fixed tick in it, and one with none: the fixed tick's
// cost is the difference (the engine runs ticks only inside a pass).
void BM_PlaySceneTickAndFrameDuringPlay(benchmark::State& state) {
  LargeBoardGame game;
  startPlaying(game);
  for (auto _ : state) game.host.engine().runFrame(0.02);
}
BENCHMARK(BM_PlaySceneTickAndFrameDuringPlay)->Unit(benchmark::kMicrosecond);

void BM_PlaySceneFrameWithoutTickDuringPlay(benchmark::State& state) {
  LargeBoardGame game;
  startPlaying(game);
  for (auto _ : state) game.host.engine().runFrame(0);
}
BENCHMARK(BM_PlaySceneFrameWithoutTickDuringPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
