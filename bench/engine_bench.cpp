// The engine's own cost: one fixed tick plus one frame of a scene of 300 objects (half of
// their components ticking), and what a waiting timed routine costs per tick.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/headless/headless_host.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Counting every allocation of the process lets the routine benchmark prove it makes none.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
struct Ticking : engine::Component {
  float sum = 0;
  void fixedTick(float dt) override { sum += dt; }
  void frame(float dt) override { sum -= dt * 0.5f; }
};
struct Idle : engine::Component {};

struct Waiter : engine::Component {
  engine::Routine loop() {
    for (;;) co_await engine::wait(0.5);
  }
};

void buildScene(engine::Engine& e, int count) {
  for (int i = 0; i < count; ++i) {
    engine::Object& o = e.createObject("obj" + std::to_string(i));
    if (i % 2 == 0)
      o.addComponent<Ticking>();
    else
      o.addComponent<Idle>();
  }
}

void BM_TickAndFrame300(benchmark::State& state) {
  engine::HeadlessHost host;
  buildScene(host.engine(), 300);
  host.advance(0.1);
  for (auto _ : state) host.engine().runFrame(0.02);
}
BENCHMARK(BM_TickAndFrame300)->Unit(benchmark::kMicrosecond);

void BM_WaitingRoutineAllocations(benchmark::State& state) {
  engine::HeadlessHost host;
  buildScene(host.engine(), 300);
  for (int i = 0; i < 20; ++i) {
    auto& w = host.engine().createObject("waiter").addComponent<Waiter>();
    w.startRoutine(w.loop());
  }
  host.advance(1.0);  // warm up: every buffer has reached its size
  long before = allocations.load();
  long ticks = 0;
  for (auto _ : state) {
    host.engine().runFrame(0.02);
    ++ticks;
  }
  state.counters["allocs_per_tick"] = double(allocations.load() - before) / double(ticks);
}
BENCHMARK(BM_WaitingRoutineAllocations)->Unit(benchmark::kMicrosecond);
}  // namespace
