#pragma once
// Work handed to the main thread: services call back on their own threads, and game state
// is only ever touched on the main thread, at the fixed point of the frame where the
// engine drains this queue.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainQueue {
 public:
  using Task = std::function<void()>;

  MainQueue() = default;
  MainQueue(const MainQueue&) = delete;
  MainQueue& operator=(const MainQueue&) = delete;

  /// Queues `task` for the next drain; safe from any thread, also from inside a task.
  void post(Task task);
  /// Runs, in order, every task posted before this call; main thread only. Tasks posted
  /// while it runs wait for the next drain, so a task that re-posts itself cannot stall a
  /// frame. A task that throws is logged and the others still run.
  void drain();

 private:
  std::mutex mutex_;
  std::vector<Task> pending_;
};

}  // namespace engine
