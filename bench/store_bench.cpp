// A store far larger than progress ever is (100,000 rows): opening it as the game does, and a
// QA run that opens it, plays a level's start, saves and dumps the whole store. Each has a
// budget of one second; `ratio` is to that budget.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

#include "platform/kv_store.h"
#include "tools/qa_driver.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRows = 100000;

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

void reportAgainstOneSecond(benchmark::State& state, std::chrono::steady_clock::duration spent) {
  double seconds = std::chrono::duration<double>(spent).count() / double(state.iterations());
  state.counters["s"] = seconds;
  state.counters["budget_s"] = 1.0;
  state.counters["ratio"] = seconds / 1.0;
}

void BM_OpenAStoreOf100kRows(benchmark::State& state) {
  const std::string& path = bigStore();
  std::chrono::steady_clock::duration spent{};
  for (auto _ : state) {
    auto started = std::chrono::steady_clock::now();
    auto store = engine::openStore(path);
    benchmark::DoNotOptimize(store->getInt("row7"));
    spent += std::chrono::steady_clock::now() - started;
  }
  reportAgainstOneSecond(state, spent);
}
BENCHMARK(BM_OpenAStoreOf100kRows)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_QaRunPlaysSavesAndDumpsAStoreOf100kRows(benchmark::State& state) {
  PairuGame::QaOptions options;
  options.storePath = bigStore();
  const std::string script =
      "seed 1\nmode ClassicEasy\nscene PlayP\nadvance 3\npress MenuManager.PlayGame\nadvance 0.5\n"
      "press GameManager.Restart\ndump\n";
  std::chrono::steady_clock::duration spent{};
  size_t dumped = 0;
  for (auto _ : state) {
    std::istringstream in(script);
    std::ostringstream out, err;
    auto started = std::chrono::steady_clock::now();
    if (PairuGame::runQaScript(in, options, out, err) != 0) return state.SkipWithError(err.str().c_str());
    spent += std::chrono::steady_clock::now() - started;
    dumped = out.str().size();
  }
  if (dumped < size_t(kRows) * 20) state.SkipWithError("the dump does not hold the whole store");
  reportAgainstOneSecond(state, spent);
}
BENCHMARK(BM_QaRunPlaysSavesAndDumpsAStoreOf100kRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
