// The play scene's own costs on a 144-tile board: building the scene (the driver, the sound
// manager, the six modes with every level template, the HUD and panels) and dealing the
// board; and one fixed tick of the scene while the level is played.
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

void BM_PlaySceneTickDuringPlay(benchmark::State& state) {
  LargeBoardGame game;
  game.host.engine().loadSceneNow("PlayP");
  game.host.advance(20);  // dealt, revealed, the start panel up
  if (auto* gm = GameManager::Instance.get()) gm->StartGame();
  game.host.advance(1);
  for (auto _ : state) game.host.engine().runFrame(0.02);
}
BENCHMARK(BM_PlaySceneTickDuringPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
