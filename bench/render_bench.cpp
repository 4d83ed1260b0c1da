// Drawing the play screen at 1080 x 1920 while a level is played: the bot clears a 144-tile
// gravity level with 36 kinds, so tiles are picked, joined, cleared under their link lines
// and slide down after every join, and the combo meter runs. Every frame of play is drawn as
// the windowed game draws it: the scene walked into a draw list, then the list drawn by the
// SDL backend offscreen, in software (the slowest of its renderers), which keeps its pixels
// and draws again only the part of the frame that changed. Each frame is timed on its own,
// in the thread's CPU time: `p50_us`, `p99_us`, `max_us` against the budgets;
// `engine_p50_us` and `engine_p99_us` are the walk into the draw list alone;
// `whole_p50_us` and `whole_p99_us` the same frames drawn whole on a second target;
// `peakResidentMB` is the run's peak.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "bench/played_level.h"
#include "platform/memory_stats.h"
#include "platform/sdl/sdl_window.h"
#include "tools/game_setup.h"

namespace {

void BM_OffscreenFrameOfABotPlayedGravityLevel(benchmark::State& state) {
  std::vector<double> frames, walks, wholes;
  size_t commands = 0;
  bool cleared = true;
  for (auto _ : state) {
    bench::PlayedLevel level(bench::largeGravityLevel(), 5);
    auto window = PairuGame::openOffscreenWindow(1080, 1920),
         whole = PairuGame::openOffscreenWindow(1080, 1920);
    if (!window || !whole) return state.SkipWithError("no offscreen window");
    engine::DrawList list;
    cleared = level.play([&] {
      const double t0 = bench::threadCpuMicros();
      level.engine().render(list);
      const double t1 = bench::threadCpuMicros();
      window->draw(list);
      const double t2 = bench::threadCpuMicros();
      walks.push_back(t1 - t0);
      frames.push_back(t2 - t0);
      // The same frame drawn whole, for comparison: what a target that keeps nothing costs.
      whole->renderer().forgetFrame();
      const double t3 = bench::threadCpuMicros();
      whole->draw(list);
      wholes.push_back(t1 - t0 + bench::threadCpuMicros() - t3);
      commands = std::max(commands, list.cmds.size());
    }) && cleared;
  }
  if (!cleared) return state.SkipWithError("the bot did not clear the level");
  bench::reportSpread(state, bench::spreadOf(frames), {2500, 4000, {}});
  const bench::Spread walk = bench::spreadOf(walks);
  state.counters["engine_p50_us"] = walk.p50;
  state.counters["engine_p99_us"] = walk.p99;
  const bench::Spread full = bench::spreadOf(wholes);
  state.counters["whole_p50_us"] = full.p50;
  state.counters["whole_p99_us"] = full.p99;
  state.counters["drawCommands"] = double(commands);
  state.counters["peakResidentMB"] = engine::peakResidentMegabytes();
}
BENCHMARK(BM_OffscreenFrameOfABotPlayedGravityLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
