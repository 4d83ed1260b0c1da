#pragma once
// One way for every benchmark to state what it measured, as Google Benchmark counters:
// the figure, its budget and, where a reference was measured in the same run, the
// reference's figure and the ratio between them. Times are in microseconds throughout, so
// the columns read alike across benchmarks:
//   us, budget_us, ref_us, ratio                       one figure (report)
//   p50_us, p99_us, max_us and their *_budget_us       a spread of samples (reportSpread)
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace bench {

/// `us` and `budget_us`; with a reference also `ref_us` and `ratio` (us / ref_us).
inline void report(benchmark::State& state, double us, double budgetUs, std::optional<double> refUs = {}) {
  state.counters["us"] = us;
  state.counters["budget_us"] = budgetUs;
  if (refUs) {
    state.counters["ref_us"] = *refUs;
    state.counters["ratio"] = *refUs > 0 ? us / *refUs : 0;
  }
}

/// This thread's CPU time in microseconds. Unlike the wall clock it leaves out the time other
/// programs on a shared machine hold the processor, so a spread of many short samples (frames,
/// passes of the main loop) shows the program's own cost and not the machine's load.
inline double threadCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

/// Microseconds per call of `fn`: the best of five batches of `reps` calls, on the clock
/// `now` (microseconds). The best, not the mean, because the machine is shared and other
/// work only ever adds time.
template <class Fn, class Now>
double bestOf(Fn&& fn, int reps, Now now) {
  double best = 1e300;
  for (int batch = 0; batch < 5; ++batch) {
    const double t0 = now();
    for (int k = 0; k < reps; ++k) fn();
    best = std::min(best, (now() - t0) / reps);
  }
  return best;
}

/// On the wall clock: for code that waits (files, the disk, other threads).
template <class Fn>
double bestMicros(Fn&& fn, int reps) {
  return bestOf(fn, reps, [] {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  });
}

/// In this thread's CPU time: for code that only computes, so that a loaded machine does
/// not show in the figure.
template <class Fn>
double bestCpuMicros(Fn&& fn, int reps) {
  return bestOf(fn, reps, threadCpuMicros);
}

/// The median, the 99th percentile and the largest of a set of samples.
struct Spread {
  double p50 = 0, p99 = 0, max = 0;
  size_t count = 0;
};

inline Spread spreadOf(std::vector<double> samples) {
  Spread s;
  s.count = samples.size();
  if (samples.empty()) return s;
  std::sort(samples.begin(), samples.end());
  // Nearest rank: the smallest sample that at least that share of the samples do not exceed.
  auto rank = [&](double q) {
    size_t k = size_t(std::ceil(q * double(samples.size())));
    return samples[std::clamp<size_t>(k, 1, samples.size()) - 1];
  };
  s.p50 = rank(0.5);
  s.p99 = rank(0.99);
  s.max = samples.back();
  return s;
}

/// Budgets for a spread; a budget left empty prints no column.
struct SpreadBudget {
  std::optional<double> p50, p99, max;
};

/// `p50_us`, `p99_us`, `max_us`, `samples` and a `*_budget_us` column for each budget given.
inline void reportSpread(benchmark::State& state, const Spread& s, const SpreadBudget& budget) {
  auto put = [&](const std::string& name, double value, const std::optional<double>& limit) {
    state.counters[name + "_us"] = value;
    if (limit) state.counters[name + "_budget_us"] = *limit;
  };
  put("p50", s.p50, budget.p50);
  put("p99", s.p99, budget.p99);
  put("max", s.max, budget.max);
  state.counters["samples"] = double(s.count);
}

/// Microseconds between two points of a steady clock.
inline double microsBetween(std::chrono::steady_clock::time_point a,
                            std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

}  // namespace bench
