// Starting up, every run in a fresh process, so nothing made by an earlier run is reused:
// - a cold load of the play scene: the QA driver runs a script that loads "PlayP", lets a
//   frame pass and dumps it; the reference is the same program running an empty script
//   (starting, reading the content, exiting);
// - the first frame of the window: the game opens its window on the play scene and says when
//   the first frame is on screen (--stats --quit-after 0); the figure is the time from
//   starting the process to reading that line, the reference the program's start and exit
//   alone (--version). With no DISPLAY the window is SDL's offscreen one.
// Each figure is the best of a number of runs (`us`), with the median beside it; set
// PAIRU_BENCH_QA and PAIRU_BENCH_GAME to time other builds of the two programs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_report.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 15;

std::string binary(const char* variable, const char* builtIn) {
  const char* set = std::getenv(variable);
  return set && *set ? set : builtIn;
}

/// Starts `args` with its standard output on a pipe and its standard error discarded; waits
/// for a line of output that starts with `line` (or for the end, when `line` is empty), then
/// for the process to end. The microseconds from starting it to that line or end; nothing
/// when it could not be started or did not succeed.
std::optional<double> timeRun(const std::vector<std::string>& args, const std::string& line = "") {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const auto start = Clock::now();
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::optional<double> at;
  std::string text;
  char chunk[4096];
  for (ssize_t n; spawned == 0 && !at && (n = read(out[0], chunk, sizeof chunk)) > 0;) {
    text.append(chunk, size_t(n));
    if (!line.empty() && (text.rfind(line, 0) == 0 || text.find("\n" + line) != std::string::npos))
      at = bench::microsBetween(start, Clock::now());
  }
  while (spawned == 0 && read(out[0], chunk, sizeof chunk) > 0) {
  }
  close(out[0]);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  if (line.empty()) at = bench::microsBetween(start, Clock::now());
  return at;
}

struct Runs {
  std::vector<double> us;
  bool failed = false;
  void add(std::optional<double> t) {
    if (t)
      us.push_back(*t);
    else
      failed = true;
  }
  double best() const { return us.empty() ? 0 : *std::min_element(us.begin(), us.end()); }
  double median() const { return bench::spreadOf(us).p50; }
};

std::string scriptFile(const std::string& name, const std::string& text) {
  const std::string path = "/tmp/pairu-bench-" + std::to_string(getpid()) + "-" + name + ".qa";
  std::ofstream(path) << text;
  return path;
}

void BM_ColdPlaySceneLoadInAFreshProcess(benchmark::State& state) {
  const std::string qa = binary("PAIRU_BENCH_QA", PAIRU_QA_BINARY);
  const std::string load = scriptFile("load", "seed 1\nscene PlayP\nadvance 0.02\ndump\n");
  const std::string empty = scriptFile("empty", "");
  Runs cold, bare;
  for (auto _ : state)
    for (int i = 0; i < kRuns; ++i) {
      cold.add(timeRun({qa, load}));
      bare.add(timeRun({qa, empty}));
    }
  std::remove(load.c_str());
  std::remove(empty.c_str());
  if (cold.failed || bare.failed) return state.SkipWithError(("could not run " + qa).c_str());
  bench::report(state, cold.best(), 25000, bare.best());
  state.counters["median_us"] = cold.median();
  state.counters["ref_median_us"] = bare.median();
}
BENCHMARK(BM_ColdPlaySceneLoadInAFreshProcess)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FirstFrameOfTheWindow(benchmark::State& state) {
  const std::string game = binary("PAIRU_BENCH_GAME", PAIRU_GAME_BINARY);
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::string store = "/tmp/pairu-bench-" + std::to_string(getpid()) + ".db";
  Runs first, bare;
  for (auto _ : state)
    for (int i = 0; i < kRuns; ++i) {
      first.add(timeRun({game, "--scene", "PlayP", "--mode", "ClassicEasy", "--store", store, "--stats",
                         "--quit-after", "0"},
                        "first frame after"));
      bare.add(timeRun({game, "--version"}));
    }
  std::remove(store.c_str());
  if (first.failed || bare.failed)
    return state.SkipWithError(("could not open a window with " + game).c_str());
  state.SetLabel(display && *display ? "display" : "offscreen");
  bench::report(state, first.best(), 250000, bare.best());
  state.counters["median_us"] = first.median();
}
BENCHMARK(BM_FirstFrameOfTheWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
