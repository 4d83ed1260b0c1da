#include "platform/deferred_samples.h"

#include <exception>
#include <system_error>
#include <utility>

#include "platform/log.h"

namespace engine {

DeferredSamples::DeferredSamples(Render render) : render_(std::move(render)) {}

DeferredSamples::~DeferredSamples() {
  if (worker_.joinable()) worker_.join();
}

void DeferredSamples::start() {
  std::lock_guard lock(mutex_);
  if (stage_ != Stage::NotStarted) return;
  try {
    worker_ = std::thread([this] { finish(renderNow()); });
    stage_ = Stage::Making;
  } catch (const std::system_error&) {
    // No thread to be had: get() makes them on its own thread instead.
  }
}

const std::vector<int16_t>& DeferredSamples::get() {
  if (ready()) return samples_;
  std::unique_lock lock(mutex_);
  if (stage_ == Stage::NotStarted) {
    stage_ = Stage::Making;
    lock.unlock();
    finish(renderNow());
    return samples_;
  }
  madeIt_.wait(lock, [this] { return stage_ == Stage::Done; });
  return samples_;
}

std::vector<int16_t> DeferredSamples::renderNow() {
  try {
    return render_();
  } catch (const std::exception& e) {
    // A clip that cannot be made stays silent; the game goes on.
    Log::error(std::string("a sound could not be made: ") + e.what());
    return {};
  }
}

void DeferredSamples::finish(std::vector<int16_t> samples) {
  {
    std::lock_guard lock(mutex_);
    samples_ = std::move(samples);
    stage_ = Stage::Done;
    done_.store(true, std::memory_order_release);
  }
  madeIt_.notify_all();
}

}  // namespace engine
