#pragma once
// Work handed to the main thread: services call back on their own threads, and game state
// is only ever touched on the main thread, at the fixed point of the frame where the
// engine drains this queue.
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

class MainQueue {
  struct Shared;

 public:
  using Task = std::function<void()>;

  /// Posts into a queue that may be gone by the time a service calls back: what is posted
  /// after the queue was destroyed is dropped. Cheap to copy; safe from any thread.
  class Poster {
   public:
    Poster() = default;
    /// Queues `task`; false (and the task dropped) when the queue is gone or this is empty.
    bool post(Task task) const;

   private:
    friend class MainQueue;
    explicit Poster(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    std::shared_ptr<Shared> shared_;
  };

  MainQueue();
  ~MainQueue();
  MainQueue(const MainQueue&) = delete;
  MainQueue& operator=(const MainQueue&) = delete;

  /// Queues `task` for the next drain; safe from any thread, also from inside a task.
  void post(Task task);
  /// A poster for callbacks that may outlive this queue.
  Poster poster() const { return Poster(shared_); }
  /// Runs `pump` at the start of every drain, on the main thread, before the drain takes its
  /// batch: what it posts runs in that same drain. For sources that deliver on the main
  /// loop's own schedule (a scripted service). Returns an id for removePump.
  int addPump(std::function<void()> pump);
  void removePump(int id);
  /// Runs the pumps, then, in order, every task posted before that; main thread only. Tasks
  /// posted while it runs wait for the next drain, so a task that re-posts itself cannot
  /// stall a frame. A task that throws is logged and the others still run.
  void drain();

 private:
  struct Shared {
    std::mutex mutex;
    bool open = true;
    std::vector<Task> pending;
  };
  std::shared_ptr<Shared> shared_;
  std::vector<std::pair<int, std::function<void()>>> pumps_;
  int nextPumpId_ = 1;
};

}  // namespace engine
