#pragma once
// When the main loop starts its next frame: in step with the display. A frame that was
// presented on a display that waits for its refresh (vsync) needs no more waiting; a frame
// that was not presented (nothing on screen changed), a display without vsync, or a frame
// rate the game asked to be lower than the display's waits for its turn on a steady
// schedule. Whether presenting really waits is not taken on trust: when presented frames
// come much faster than the display refreshes, the pacer keeps the schedule itself from
// then on. Plain arithmetic on time points, so that it can be tested without a display.
#include <chrono>

namespace engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  /// `refreshHz` is the display's refresh rate (unknown, 0 or less: 60); `vsync` whether
  /// presenting a frame is said to wait for the display.
  FramePacer(double refreshHz, bool vsync);

  /// The length of a frame for what the game asked of the device (its vsync count and
  /// target frame rate): never shorter than the display's refresh, since no more frames can
  /// be seen; a vsync count of n shows every n-th refresh; with none, a target frame rate
  /// below the display's is kept.
  Clock::duration frameLength(int vSyncCount, int targetFrameRate) const;

  /// Called when a frame is done at `now`: `presented` when it was put on the display.
  /// Returns when the next frame should start (at `now` or before it: at once).
  Clock::time_point next(Clock::time_point now, bool presented, Clock::duration frameLength);

  /// Whether presenting is still believed to wait for the display.
  bool vsyncWaits() const { return vsync_; }
  Clock::duration refresh() const { return refresh_; }

 private:
  static constexpr int kProbeFrames = 30;  ///< presented frames in a row that test vsync

  Clock::duration refresh_;
  bool vsync_;
  Clock::time_point due_{};         ///< the start of the next frame on the schedule
  Clock::time_point probeStart_{};  ///< the first present of the run being measured
  int probeCount_ = 0;              ///< presents in a row since probeStart_
};

}  // namespace engine
