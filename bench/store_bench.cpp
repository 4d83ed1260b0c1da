// A store far larger than progress ever is (100,000 rows): opening it as the game does, and a
// QA run that opens it, plays a level's start, saves and dumps the whole store. Each has a
// budget of one second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "bench/bench_report.h"
#include "platform/kv_store.h"
#include "tools/qa_driver.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRows = 100000;
constexpr double kBudgetUs = 1e6;

/// The store file, made once per process in the temporary folder and removed at exit.
struct BigStore {
  std::string path =
      (fs::temp_directory_path() / ("pairu-bench-store-" + std::to_string(::getpid()) + ".db")).string();
  BigStore() {
    auto store = engine::openStore(path);
    engine::KvStore::Batch fill(*store);
    for (int i = 0; i < kRows; ++i)
      store->setString("row" + std::to_string(i), "value of row " + std::to_string(i));
  }
  ~BigStore() {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix, ec);
  }
};

const std::string& bigStore() {
  static const BigStore store;
  return store.path;
}

void BM_OpenAStoreOf100kRows(benchmark::State& state) {
  const std::string& path = bigStore();
  auto open = [&path] { benchmark::DoNotOptimize(engine::openStore(path)->getInt("row7")); };
  for (auto _ : state) open();
  bench::report(state, bench::bestMicros(open, 1), kBudgetUs);
}
BENCHMARK(BM_OpenAStoreOf100kRows)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_QaRunPlaysSavesAndDumpsAStoreOf100kRows(benchmark::State& state) {
  PairuGame::QaOptions options;
  options.storePath = bigStore();
  const std::string script =
      "seed 1\nmode ClassicEasy\nscene PlayP\nadvance 3\npress MenuManager.PlayGame\nadvance 0.5\n"
      "press GameManager.Restart\ndump\n";
  size_t dumped = 0;
  std::string error;
  auto run = [&] {
    std::istringstream in(script);
    std::ostringstream out, err;
    if (PairuGame::runQaScript(in, options, out, err) != 0) error = err.str();
    dumped = out.str().size();
  };
  for (auto _ : state) run();
  bench::report(state, bench::bestMicros(run, 1), kBudgetUs);
  if (!error.empty()) state.SkipWithError(error.c_str());
  if (dumped < size_t(kRows) * 20) state.SkipWithError("the dump does not hold the whole store");
}
BENCHMARK(BM_QaRunPlaysSavesAndDumpsAStoreOf100kRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
