// The play screen during play: a 144-tile board with the HUD, every panel, the star bar and
// a running combo meter. One fixed tick plus one frame, and the same with the frame drawn.
#include <benchmark/benchmark.h>

#include "game/game_content.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "platform/headless/headless_host.h"
#include "platform/log.h"
#include "screens/menu_manager.h"
#include "screens/scenes.h"

namespace {

using namespace PairuGame;

/// A large board in play, its combo meter showing; the clock and the automatic hint are held
/// off so nothing ends the level while it is measured.
struct PlayingScene {
  engine::HeadlessHost host;
  int sink = engine::Log::addSink([](bool, const std::string&) {});
  PlayingScene() {
    GameContent::setOverrides({{"matrixSize", "Large"}, {"timer", "1000000"}, {"isAutoSearch", "false"}});
    GlobalValue::Mode(GameMode::ClassicEasy);
    registerScenes(host.engine());
    host.engine().loadSceneNow("PlayP");
    host.advance(20);  // the deal is shown and the start panel is up
    if (auto* menu = MenuManager::Instance.get()) menu->PlayGame();
    if (auto* gm = GameManager::Instance.get()) {
      gm->comboTime = 1e9f;
      gm->Combo = 3;
    }
    host.advance(1);
  }
  ~PlayingScene() {
    GameContent::reset();
    engine::Log::removeSink(sink);
  }
};

void BM_PlayScreenTickAndFrame(benchmark::State& state) {
  PlayingScene scene;
  for (auto _ : state) scene.host.engine().runFrame(0.02);
}
BENCHMARK(BM_PlayScreenTickAndFrame)->Unit(benchmark::kMicrosecond);

void BM_PlayScreenTickFrameAndDraw(benchmark::State& state) {
  PlayingScene scene;
  for (auto _ : state) {
    scene.host.engine().runFrame(0.02);
    benchmark::DoNotOptimize(scene.host.draw().cmds.size());
  }
}
BENCHMARK(BM_PlayScreenTickFrameAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
