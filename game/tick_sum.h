#pragma once
// Seconds counted tick by tick, summed in double precision: adding 0.02 s ticks to a float
// drifts by about a millisecond a minute, enough to move a clock's rounding, or the tick on
// which a countdown runs out, by one tick.
namespace PairuGame {

class TickSum {
 public:
  /// `shown` plus `dt`, where `shown` is the float the rules read and write: a value set from
  /// outside since the last tick (a reset, a grant) is counted on from.
  float add(float shown, float dt) {
    if (shown != static_cast<float>(sum_)) sum_ = shown;
    sum_ += dt;
    return static_cast<float>(sum_);
  }

 private:
  double sum_ = 0;
};

}  // namespace PairuGame
