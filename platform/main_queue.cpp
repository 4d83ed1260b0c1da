#include "platform/main_queue.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/log.h"

namespace engine {

void MainQueue::post(Task task) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(task));
}

void MainQueue::drain() {
  std::vector<Task> batch;
  {
    // Take the batch out under the lock and run it outside, so that tasks may post and
    // other threads are never blocked behind a running task.
    std::lock_guard lock(mutex_);
    batch.swap(pending_);
  }
  for (Task& task : batch) {
    try {
      if (task) task();
    } catch (const std::exception& e) {
      Log::error(std::string("main queue: a task threw: ") + e.what());
    } catch (...) {
      Log::error("main queue: a task threw an unknown exception");
    }
  }
}

}  // namespace engine
