#pragma once
// A number that counts up on a label (a score on an end panel), nine digits wide as the HUD
// shows scores, with a soft tick as it runs.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/label.h"

namespace PairuGame {

class CountUp : public engine::Component {
 public:
  engine::Ref<engine::Label> label;
  /// Counts from `from` to `to` over `seconds`, after `delay`; ticks when `heard`.
  void start(long long from, long long to, float delay, float seconds, bool heard);
  /// The number shown `t` seconds into the count.
  long long shownAt(float t) const;

 protected:
  void frame(float dt) override;

 private:
  void show(long long n);
  long long from_ = 0, to_ = 0;
  float delay_ = 0, seconds_ = 1, age_ = 0, lastTick_ = -1;
  bool heard_ = false, running_ = false;
};

}  // namespace PairuGame
