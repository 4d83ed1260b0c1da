#pragma once
// The one full-screen slot that the simulated networks share: at most one full-screen ad is
// up at a time, and what is up is what the window draws. Safe from any thread.
#include <chrono>
#include <cstdint>
#include <mutex>

#include "platform/test_ad_screen.h"

namespace engine {

class TestAdStage {
 public:
  /// Puts an ad of `kind` with a countdown of `seconds` up; 0 when another one is up, else
  /// a number that names this showing.
  uint64_t occupy(TestAdKind kind, double seconds);
  /// The showing `show` reached its reward (a rewarded kind watched to the end); false when
  /// it is no longer up.
  bool earn(uint64_t show);
  /// Takes the showing `show` down; false when it was not up.
  bool release(uint64_t show);
  /// What is up, and for how long it has been.
  TestFullScreenAd current() const;
  /// The showing that is up, or 0.
  uint64_t showing() const;

 private:
  using Clock = std::chrono::steady_clock;
  mutable std::mutex mutex_;
  uint64_t show_ = 0, next_ = 1;
  TestAdKind kind_ = TestAdKind::None;
  double seconds_ = 0;
  bool earned_ = false;
  Clock::time_point since_;
};

}  // namespace engine
