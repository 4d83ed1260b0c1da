#include "platform/frame_pacer.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kFallbackHz = 60;
}  // namespace

FramePacer::FramePacer(double refreshHz, bool vsync)
    : refresh_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / (refreshHz > 0 ? refreshHz : kFallbackHz)))),
      vsync_(vsync) {}

FramePacer::Clock::duration FramePacer::frameLength(int vSyncCount, int targetFrameRate) const {
  if (vSyncCount > 0) return refresh_ * std::min(vSyncCount, 4);
  if (targetFrameRate <= 0) return refresh_;
  auto asked =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
  return std::max(asked, refresh_);
}

FramePacer::Clock::time_point FramePacer::next(Clock::time_point now, bool presented,
                                               Clock::duration length) {
  // Frames that only repeat what is on screen are not presented, and so do not take part.
  if (!presented) {
    probeCount_ = 0;
  } else if (vsync_) {
    if (probeCount_ == 0) probeStart_ = now;
    // Waiting presents cannot come much faster than the display refreshes.
    if (++probeCount_ > kProbeFrames) {
      if (now - probeStart_ < refresh_ * (kProbeFrames * 3 / 4)) vsync_ = false;
      probeCount_ = 0;
    }
  }
  // A present that waited for the display has kept time; the schedule starts from it.
  const bool displayKeptTime = presented && vsync_ && length <= refresh_ + refresh_ / 20;
  if (displayKeptTime) {
    due_ = now;
    return now;
  }
  due_ += length;
  // Behind by more than a frame (a slow frame, a stop in a debugger): start again from now
  // rather than rushing to catch up.
  if (due_ + length < now) due_ = now;
  return due_;
}

}  // namespace engine
