#pragma once
// The samples of a clip that are made when first needed rather than when the clip is made:
// the game's music takes tens of milliseconds to synthesise, and a run that never plays it
// (the QA driver, a screenshot) should not pay for it, nor should the first frame wait for
// it. start() makes them on a worker thread; get() waits for that worker, or makes them on
// the calling thread when nobody started one. Made once and kept.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class DeferredSamples {
 public:
  using Render = std::function<std::vector<int16_t>()>;
  explicit DeferredSamples(Render render);
  /// Waits for a worker that is still making the samples.
  ~DeferredSamples();
  DeferredSamples(const DeferredSamples&) = delete;
  DeferredSamples& operator=(const DeferredSamples&) = delete;

  /// Starts making the samples on a worker thread, unless they are made or being made.
  /// Never waits.
  void start();
  /// True once the samples are made: get() then returns at once.
  bool ready() const { return done_.load(std::memory_order_acquire); }
  /// The samples; waits for them when they are not made yet.
  const std::vector<int16_t>& get();

 private:
  enum class Stage { NotStarted, Making, Done };
  std::vector<int16_t> renderNow();
  void finish(std::vector<int16_t> samples);

  Render render_;
  std::mutex mutex_;
  std::condition_variable madeIt_;
  Stage stage_ = Stage::NotStarted;
  std::atomic<bool> done_{false};
  std::vector<int16_t> samples_;
  std::thread worker_;
};

}  // namespace engine
