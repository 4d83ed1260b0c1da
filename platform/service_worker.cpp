#include "platform/service_worker.h"

namespace engine {

ServiceWorker::ServiceWorker() : thread_([this] { run(); }) {}

ServiceWorker::~ServiceWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void ServiceWorker::after(double seconds, Job job) {
  const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(seconds > 0 ? seconds : 0));
  {
    std::lock_guard lock(mutex_);
    if (stop_) return;
    // The sequence keeps jobs that fall due at the same moment in the order they were given.
    jobs_.emplace(std::pair{due, sequence_++}, std::move(job));
  }
  wake_.notify_all();
}

size_t ServiceWorker::pending() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

void ServiceWorker::settle(double horizonSeconds) {
  const auto horizon =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(horizonSeconds));
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] {
    return stop_ || (!running_ && (jobs_.empty() || jobs_.begin()->first.first > Clock::now() + horizon));
  });
}

void ServiceWorker::run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (jobs_.empty()) {
      idle_.notify_all();
      wake_.wait(lock);
      continue;
    }
    auto first = jobs_.begin();
    if (first->first.first > Clock::now()) {
      idle_.notify_all();
      wake_.wait_until(lock, first->first.first);
      continue;
    }
    Job job = std::move(first->second);
    jobs_.erase(first);
    running_ = true;
    // The job runs unlocked: it may queue more work, and callers are never held up by it.
    lock.unlock();
    job();
    job = nullptr;
    lock.lock();
    running_ = false;
  }
  idle_.notify_all();
}

}  // namespace engine
