// The level designer's analysis of the whole built-in content: every level of every mode,
// played 20 times with seeds 1 to 20, one worker process per core, as
// `pairu-levels analyse` does it. Counters: `wall_s` (the figure), `budget_s` (60 s),
// `cpu_s` (the plays' CPU time, all workers), `ideal_s` (that CPU time shared perfectly
// among the cores: the reference), `ratio` (wall / ideal) and `plays`. The machine is
// shared: the figure only means something when it is otherwise quiet.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <thread>

#include "board/level_content.h"
#include "game/game_content.h"
#include "tools/levels/level_analysis.h"

namespace {

using namespace PairuGame;

double childCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_AnalyseTheWholeBuiltInContentAt20Seeds(benchmark::State& state) {
  GameContent::reset();
  if (!GameContent::errors().empty()) return state.SkipWithError("the built-in content is refused");
  std::vector<LevelAnalysis::Job> jobs;
  for (const ModeContent& mode : GameContent::current().modes)
    for (int level = 1; level <= int(mode.Levels.size()); ++level)
      for (uint32_t seed = 1; seed <= 20; ++seed) jobs.push_back({mode.objectName, level, seed});
  const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
  double wall = 0, cpu = 0;
  for (auto _ : state) {
    const double cpuBefore = childCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    const std::vector<PlayFigures> figures = LevelAnalysis::run(jobs, cores, {}, {}, error);
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu = childCpuSeconds() - cpuBefore;
    if (!error.empty()) return state.SkipWithError(error.c_str());
    for (const PlayFigures& f : figures)
      if (f.end == PlayEnd::Unfinished) return state.SkipWithError("a play did not finish");
  }
  state.counters["wall_s"] = wall;
  state.counters["budget_s"] = 60;
  state.counters["cpu_s"] = cpu;
  state.counters["ideal_s"] = cpu / cores;
  state.counters["ratio"] = cpu > 0 ? wall / (cpu / cores) : 0;
  state.counters["plays"] = double(jobs.size());
}
BENCHMARK(BM_AnalyseTheWholeBuiltInContentAt20Seeds)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
