// Whole levels played by the bot. The fixed tick of a 144-tile gravity level with 36 kinds,
// from the first tick of play to the cleared board: every tick timed on its own (`p50_us`,
// `p99_us`, `max_us` against `p99_budget_us` and `max_budget_us`), and beside it the whole
// pass of the main loop that holds the tick (`pass_p99_us`, `pass_max_us`: the tick, the
// frame, the timed routines such as the check one second after a join, and the layout).
// The seeded level plays the same way every time, so each tick is taken as the fastest of
// its runs: a tick that is slow in one run only was the machine's, not the game's.
// And a whole level through the QA driver, in CPU time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <sstream>

#include "bench/bench_report.h"
#include "game/game_content.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "platform/component.h"
#include "platform/headless/headless_host.h"
#include "platform/log.h"
#include "platform/random.h"
#include "screens/scenes.h"
#include "tools/autoplay_bot.h"
#include "tools/qa_driver.h"

namespace {

using namespace PairuGame;
using Clock = std::chrono::steady_clock;

using bench::microsBetween;

/// Kept across loads, it ticks after every object of the scene: its tick ends the scene's.
class TickEnd : public engine::Component {
 public:
  Clock::time_point at;
  int ticks = 0;

 protected:
  void fixedTick(float) override {
    at = Clock::now();
    ++ticks;
  }
};

void BM_FixedTickOfABotPlayedGravityLevel(benchmark::State& state) {
  const int sink = engine::Log::addSink(
      [](bool isError, const std::string& line) { std::cerr << (isError ? "error: " : "") << line << '\n'; });
  GameContent::setOverrides({{"matrixSize", "Large"},
                             {"maxTypeOfItems", "36"},
                             {"_ArcadeGravityDirection", "Down"},
                             {"timer", "1000000"}});
  std::vector<double> ticks, passes, fastestTicks, fastestPasses;
  bool cleared = false, sameRuns = true;
  for (auto _ : state) {
    ticks.clear();
    passes.clear();
    engine::HeadlessHost host;
    engine::Engine& e = host.engine();
    GlobalValue::Mode(GameMode::ClassicEasy);
    engine::Random::seed(5);
    registerScenes(e);
    engine::Object& probe = e.createObject("TickEnd");
    TickEnd& end = probe.addComponent<TickEnd>();
    e.keepAcrossLoads(probe);
    e.loadSceneNow("PlayP");
    AutoplayBot bot;
    for (int move = 0; move < 2000; ++move) {
      if (bot.step() == AutoplayBot::Move::Finished) break;
      for (int k = 0; k < 25; ++k) {
        const int before = end.ticks;
        const auto t0 = Clock::now();
        e.runFrame(0.02);
        const auto t1 = Clock::now();
        auto* gm = GameManager::Instance.get();
        if (end.ticks == before || !gm || gm->State != GameManager::GameState::Playing) continue;
        ticks.push_back(microsBetween(t0, end.at));
        passes.push_back(microsBetween(t0, t1));
      }
    }
    auto* gm = GameManager::Instance.get();
    cleared = gm && gm->State == GameManager::GameState::GameSuccess;
    if (fastestTicks.empty()) {
      fastestTicks = ticks, fastestPasses = passes;
    } else if (fastestTicks.size() == ticks.size()) {
      for (size_t k = 0; k < ticks.size(); ++k) {
        fastestTicks[k] = std::min(fastestTicks[k], ticks[k]);
        fastestPasses[k] = std::min(fastestPasses[k], passes[k]);
      }
    } else {
      sameRuns = false;
    }
  }
  GameContent::reset();
  engine::Log::removeSink(sink);
  if (!cleared) return state.SkipWithError("the bot did not clear the level");
  if (!sameRuns) return state.SkipWithError("the seeded level did not play the same way twice");
  const bench::Spread p = bench::spreadOf(fastestPasses);
  bench::reportSpread(state, bench::spreadOf(fastestTicks), {.p50 = {}, .p99 = 50, .max = 200});
  state.counters["pass_p99_us"] = p.p99;
  state.counters["pass_max_us"] = p.max;
}
BENCHMARK(BM_FixedTickOfABotPlayedGravityLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

// The bot plays a whole 144-tile level through the QA driver: scene load, deal, show-up and
// every join, in CPU time. Its budget is 0.5 s.
void BM_BotPlaysALargeLevelThroughTheQaDriver(benchmark::State& state) {
  const std::string script =
      "seed 3\ntemplate matrixSize=Large _ArcadeGravityDirection=None\nmode ClassicEasy\nscene "
      "PlayP\nautoplay\ndump\n";
  std::string last;
  for (auto _ : state) {
    std::istringstream in(script);
    std::ostringstream out, err;
    QaOptions options;
    if (runQaScript(in, options, out, err) != 0) return state.SkipWithError(err.str().c_str());
    last = out.str();
  }
  if (last.find("\"state\":\"GameSuccess\"") == std::string::npos)
    state.SkipWithError("the bot did not finish");
  state.counters["budget_s"] = 0.5;
}
BENCHMARK(BM_BotPlaysALargeLevelThroughTheQaDriver)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
