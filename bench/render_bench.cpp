// Drawing one frame of the play screen at 1080 x 1920: a full 144-tile board in play with a
// tile selected, a hint glowing, a pair clearing under its link line and lightning, and the
// combo meter up. The engine turns the scene into a draw list and the SDL backend draws it
// offscreen (in software, the slowest of its renderers), as the windowed game does every
// frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board/handle_gameplay.h"
#include "board/pairu_item.h"
#include "game/game_content.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "platform/assets.h"
#include "platform/headless/headless_host.h"
#include "platform/log.h"
#include "platform/memory_stats.h"
#include "platform/random.h"
#include "platform/sdl/sdl_window.h"
#include "screens/menu_manager.h"
#include "screens/scenes.h"

namespace {

using namespace PairuGame;

/// Joins the pair the board's hint finds, as a player tapping both would.
bool joinHintedPair(HandleGameplay& board) {
  board.CheckHint();
  auto* a = board.hint1.get();
  auto* b = board.hint2.get();
  if (!a || !b) return false;
  a->Pick();
  b->Pick();
  return true;
}

struct EffectsFrame {
  engine::HeadlessHost host;
  std::unique_ptr<engine::sdl::SdlWindow> window;
  engine::DrawList list;
  int sink = engine::Log::addSink([](bool, const std::string&) {});

  EffectsFrame() {
    host.setScreen(1080, 1920);
    GameContent::setOverrides({{"matrixSize", "Large"}, {"timer", "1000000"}, {"isAutoSearch", "false"}});
    GlobalValue::Mode(GameMode::ClassicEasy);
    engine::Random::seed(11);
    registerScenes(host.engine());
    host.engine().loadSceneNow("PlayP");
    host.advance(20);  // dealt, revealed, the start panel up
    if (auto* menu = MenuManager::Instance.get()) menu->PlayGame();
    host.advance(1);
    if (auto* board = HandleGameplay::Instance.get()) {
      joinHintedPair(*board);
      host.advance(0.4);  // the first pair gone: a combo of one
      joinHintedPair(*board);
      host.advance(0.1);  // the second pair mid-clear, its effect showing; combo meter up
      board->CheckHint();
      for (auto& ref : board->pairuItems)
        if (auto* tile = ref.get(); tile && tile != board->hint1.get() && tile != board->hint2.get()) {
          tile->Pick();
          break;
        }
      host.advance(0.1);
    }
    engine::sdl::WindowOptions wo;
    wo.width = 1080;
    wo.height = 1920;
    wo.offscreen = true;
    wo.fontPath = engine::Assets::path("fonts/game_font.ttf");
    window = engine::sdl::SdlWindow::open(wo);
    draw();  // textures and text made once, as after the first frames of a level
  }
  ~EffectsFrame() {
    window.reset();
    GameContent::reset();
    engine::Log::removeSink(sink);
  }
  EffectsFrame(const EffectsFrame&) = delete;
  EffectsFrame& operator=(const EffectsFrame&) = delete;

  void draw() {
    host.engine().render(list);
    if (window) window->draw(list);
  }
};

void BM_RenderPlayFrameWithEffects(benchmark::State& state) {
  EffectsFrame frame;
  if (!frame.window) {
    state.SkipWithError("no offscreen window");
    return;
  }
  for (auto _ : state) {
    frame.draw();
    benchmark::DoNotOptimize(frame.list.cmds.data());
  }
  state.counters["drawCommands"] = double(frame.list.cmds.size());
  state.counters["peakResidentMB"] = engine::peakResidentMegabytes();
}
BENCHMARK(BM_RenderPlayFrameWithEffects)->Unit(benchmark::kMillisecond);

// The engine's half alone: the scene walked into a draw list.
void BM_RenderPlayFrameToDrawList(benchmark::State& state) {
  EffectsFrame frame;
  for (auto _ : state) {
    frame.host.engine().render(frame.list);
    benchmark::DoNotOptimize(frame.list.cmds.data());
  }
}
BENCHMARK(BM_RenderPlayFrameToDrawList)->Unit(benchmark::kMillisecond);

}  // namespace
