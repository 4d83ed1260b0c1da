#pragma once
// A service's own thread: it runs jobs after a delay, in the order they fall due, as a real
// network's SDK calls back from its threads. Destroying the worker stops it; jobs not yet due
// are dropped.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

class ServiceWorker {
 public:
  using Clock = std::chrono::steady_clock;
  using Job = std::function<void()>;

  ServiceWorker();
  ~ServiceWorker();
  ServiceWorker(const ServiceWorker&) = delete;
  ServiceWorker& operator=(const ServiceWorker&) = delete;

  /// Runs `job` on the worker's thread `seconds` from now; safe from any thread, also from a job.
  void after(double seconds, Job job);
  /// Jobs queued and not yet run.
  size_t pending() const;
  /// Waits until no job is due within `horizonSeconds` and none is running (tests).
  void settle(double horizonSeconds = 0);

 private:
  void run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::multimap<std::pair<Clock::time_point, uint64_t>, Job> jobs_;
  uint64_t sequence_ = 0;
  bool running_ = false;  ///< a job is being run
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine
