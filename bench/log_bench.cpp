// One line of the game's log, as a hint writes one per tile it asks: through the buffer the
// game writes its log with, against the line written straight to an unbuffered standard
// error, as the game used to (both into /dev/null, so only the program's own cost counts).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <iostream>
#include <string>

#include "bench/bench_report.h"
#include "platform/log.h"
#include "platform/log_buffer.h"

namespace {

/// Standard error pointed at /dev/null while it lives.
class QuietStderr {
 public:
  QuietStderr() : null_(open("/dev/null", O_WRONLY)), saved_(dup(STDERR_FILENO)) {
    dup2(null_, STDERR_FILENO);
  }
  ~QuietStderr() {
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    close(null_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int null_, saved_;
};

void BM_GameLogLine(benchmark::State& state) {
  const std::string line = "PairuItem";
  double buffered = 0, unbuffered = 0;
  {
    QuietStderr quiet;
    engine::LogBuffer::attach(STDERR_FILENO);
    for (auto _ : state) engine::Log::info(line);
    // A flush per 144 lines, as at the end of a frame that ran a hint over a full board.
    buffered = bench::bestMicros(
                   [&] {
                     for (int i = 0; i < 144; ++i) engine::Log::info(line);
                     engine::LogBuffer::flush();
                   },
                   200) /
               144;
    engine::LogBuffer::detach();
    const int sink = engine::Log::addSink(
        [](bool isError, const std::string& l) { std::cerr << (isError ? "error: " : "") << l << '\n'; });
    unbuffered = bench::bestMicros([&] { engine::Log::info(line); }, 20000);
    engine::Log::removeSink(sink);
  }
  bench::report(state, buffered, 0.05, unbuffered);
}
BENCHMARK(BM_GameLogLine)->Unit(benchmark::kNanosecond);

}  // namespace
