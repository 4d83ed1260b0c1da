// The play scene's own costs, in the headless game, on 144-tile boards:
// - building the scene (the driver, the sound manager, the six modes with every level
//   template, the HUD and panels) and dealing the board;
// - every pass of the main loop while the bot plays a whole gravity level with 36 kinds,
//   at the window's pace of 60 passes a second (so most passes hold a fixed tick and some
//   none), each pass timed on its own in the thread's CPU time;
// - an idle frame of a level in play (the clock running, nobody tapping, no fixed tick in
//   it): the pass of the main loop and the walk of the scene into a draw list, which is all
//   the windowed game does on a frame that shows nothing new.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_report.h"
#include "bench/played_level.h"
#include "screens/menu_manager.h"

namespace {

using namespace PairuGame;

void BM_PlaySceneCreateAndDeal(benchmark::State& state) {
  bench::PlayedLevel game({{"matrixSize", "Large"}, {"timer", "1000000"}}, 11);
  for (auto _ : state) {
    game.engine().loadSceneNow("PlayP");
    // A pass with no time in it runs the starts: mode start, the board's layout and its deal.
    game.engine().runFrame(0);
  }
}
BENCHMARK(BM_PlaySceneCreateAndDeal)->Unit(benchmark::kMicrosecond);

void BM_MainLoopOfABotPlayedGravityLevel(benchmark::State& state) {
  std::vector<double> passes;
  bool cleared = true;
  for (auto _ : state) {
    bench::PlayedLevel level(bench::largeGravityLevel(), 5);
    double before = 0;
    // Each pass alone: the bot's moves between passes (its planning) are not the game's work.
    cleared = level.play([&] { passes.push_back(bench::threadCpuMicros() - before); }, 1.0 / 60,
                         [&] { before = bench::threadCpuMicros(); }) &&
              cleared;
  }
  if (!cleared) return state.SkipWithError("the bot did not clear the level");
  // The first sample of each level holds the start of play (the Play press is the bot's).
  bench::reportSpread(state, bench::spreadOf(passes), {50, 250, 2000});
}
BENCHMARK(BM_MainLoopOfABotPlayedGravityLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

// Out of line, so that a profiler can be pointed at it alone
// (valgrind --tool=callgrind --toggle-collect='*idleFrameOf*').
[[gnu::noinline]] void idleFrameOf(engine::Engine& e, engine::DrawList& list) {
  e.runFrame(0);
  e.render(list);
}

void BM_IdleFrameOfALevelInPlay(benchmark::State& state) {
  bench::PlayedLevel level(
      {{"matrixSize", "Large"}, {"maxTypeOfItems", "36"}, {"timer", "100000"}, {"isAutoSearch", "false"}}, 7);
  level.host().advance(20);  // dealt, revealed, the start panel up
  if (auto* menu = MenuManager::Instance.get()) menu->PlayGame();
  level.host().advance(2);
  if (!bench::PlayedLevel::inPlay()) return state.SkipWithError("the level is not in play");
  engine::DrawList list;
  auto idleFrame = [&] { idleFrameOf(level.engine(), list); };
  for (auto _ : state) idleFrame();
  const double pass = bench::bestCpuMicros([&] { level.engine().runFrame(0); }, 2000);
  const double walk = bench::bestCpuMicros([&] { level.engine().render(list); }, 500);
  bench::report(state, bench::bestCpuMicros(idleFrame, 500), 50);
  state.counters["pass_us"] = pass;
  state.counters["walk_us"] = walk;
  state.counters["drawCommands"] = double(list.cmds.size());
}
BENCHMARK(BM_IdleFrameOfALevelInPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
