/*
 * Numbers each showing from a counter that only goes up; earning and releasing need the number now
 * up, so a late call from an ended showing cannot touch its successor.
 */
#include "platform/test_ad_stage.h"

namespace engine {

uint64_t TestAdStage::occupy(TestAdKind kind, double seconds) {
  std::lock_guard lock(mutex_);
  if (show_) return 0;
  show_ = next_++;
  kind_ = kind;
  seconds_ = seconds;
  earned_ = false;
  since_ = Clock::now();
  return show_;
}

bool TestAdStage::earn(uint64_t show) {
  std::lock_guard lock(mutex_);
  // An empty slot is also 0, so without the first test `earn(0)` would match it and succeed.
  if (!show || show != show_) return false;
  earned_ = true;
  return true;
}

bool TestAdStage::release(uint64_t show) {
  std::lock_guard lock(mutex_);
  if (!show || show != show_) return false;
  show_ = 0;
  kind_ = TestAdKind::None;
  return true;
}

TestFullScreenAd TestAdStage::current() const {
  std::lock_guard lock(mutex_);
  if (!show_) return {};
  const double elapsed = std::chrono::duration<double>(Clock::now() - since_).count();
  return TestFullScreenAd::at(kind_, seconds_, elapsed, earned_);
}

uint64_t TestAdStage::showing() const {
  std::lock_guard lock(mutex_);
  return show_;
}

}  // namespace engine
