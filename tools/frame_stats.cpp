/*
 * Tallies frames and, from the first drawn one on, measures wall and CPU time. frameDone takes the
 * starting readings once, and report sets fresh readings against them. It changes nothing, so it
 * can be called again for later totals.
 */
#include "tools/frame_stats.h"

#include <sys/resource.h>

#include <cstdio>

namespace PairuGame {
namespace {

// Every thread of the process counts: the driver's rendering threads and the sound's too.
double processCpuSeconds() {
  rusage u{};
  if (getrusage(RUSAGE_SELF, &u) != 0) return 0;
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(u.ru_utime) + seconds(u.ru_stime);
}

double secondsBetween(FrameStats::Clock::time_point a, FrameStats::Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

}  // namespace

FrameStats::FrameStats(std::ostream* out, Clock::time_point start) : out_(out), start_(start) {}

void FrameStats::frameDone(bool drawn) {
  // Holds only once: drawn_ is still 0 here and goes up below, so the increment has to stay after
  // this block.
  if (drawn && drawn_ == 0) {
    firstFrame_ = Clock::now();
    cpuAtFirstFrame_ = processCpuSeconds();
    char line[64];
    std::snprintf(line, sizeof line, "first frame after %.1f ms\n",
                  secondsBetween(start_, firstFrame_) * 1e3);
    if (out_) *out_ << line << std::flush;
  }
  ++frames_;
  drawn_ += drawn ? 1 : 0;
}

void FrameStats::report() const {
  if (!out_) return;
  // Without a drawn frame the starting readings were never taken, so there is no span to divide
  // by.
  if (drawn_ == 0) {
    *out_ << frames_ << " frames, none drawn\n" << std::flush;
    return;
  }
  const double wall = secondsBetween(firstFrame_, Clock::now());
  // Threads add up: 3 s of CPU over 2 s of wall time prints 150.0 %.
  const double cpu = processCpuSeconds() - cpuAtFirstFrame_;
  char line[160];
  std::snprintf(line, sizeof line,
                "%ld frames in %.2f s (%.1f a second), %ld drawn; CPU %.2f s: %.1f %% of one core\n", frames_,
                wall, wall > 0 ? double(frames_) / wall : 0.0, drawn_, cpu,
                wall > 0 ? 100.0 * cpu / wall : 0.0);
  *out_ << line << std::flush;
}

}  // namespace PairuGame
