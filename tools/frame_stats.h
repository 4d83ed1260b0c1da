#pragma once
// What the windowed game reports with --stats, to measure it by: when the first frame was
// on screen, and at the end how many frames ran, how many of them were drawn (the others
// showed nothing new), and how much CPU time the whole process used from the first frame on.
#include <chrono>
#include <ostream>

namespace PairuGame {

class FrameStats {
 public:
  using Clock = std::chrono::steady_clock;
  /// Times from `start` (the program's start); writes to `out`, or nowhere when it is null.
  FrameStats(std::ostream* out, Clock::time_point start);
  /// After each frame; the first drawn one is reported at once ("first frame after N ms").
  void frameDone(bool drawn);
  bool anyDrawn() const { return drawn_ > 0; }
  /// "F frames in S s (R a second), D drawn; CPU C s: P % of one core".
  void report() const;

 private:
  std::ostream* out_;
  Clock::time_point start_, firstFrame_;
  double cpuAtFirstFrame_ = 0;
  long frames_ = 0, drawn_ = 0;
};

}  // namespace PairuGame
