#include "platform/main_queue.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/log.h"

namespace engine {

bool MainQueue::Poster::post(Task task) const {
  if (!shared_) return false;
  std::lock_guard lock(shared_->mutex);
  if (!shared_->open) return false;
  shared_->pending.push_back(std::move(task));
  return true;
}

MainQueue::MainQueue() : shared_(std::make_shared<Shared>()) {}

MainQueue::~MainQueue() {
  std::vector<Task> dropped;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->open = false;
    dropped.swap(shared_->pending);
  }
  // The dropped tasks are destroyed here, outside the lock, in case what they hold posts.
}

void MainQueue::post(Task task) { Poster(shared_).post(std::move(task)); }

int MainQueue::addPump(std::function<void()> pump) {
  pumps_.emplace_back(nextPumpId_, std::move(pump));
  return nextPumpId_++;
}

void MainQueue::removePump(int id) {
  std::erase_if(pumps_, [id](const auto& p) { return p.first == id; });
}

void MainQueue::drain() {
  // A pump may remove pumps; it runs on a copy of the list.
  const auto pumps = pumps_;
  for (const auto& [id, pump] : pumps) pump();
  std::vector<Task> batch;
  {
    // Take the batch out under the lock and run it outside, so that tasks may post and
    // other threads are never blocked behind a running task.
    std::lock_guard lock(shared_->mutex);
    batch.swap(shared_->pending);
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
