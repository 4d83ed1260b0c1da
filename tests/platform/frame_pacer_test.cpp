#include "platform/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

using engine::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr auto kTolerance = microseconds(2);

void expectNear(Clock::duration a, Clock::duration b) {
  EXPECT_LE(a > b ? a - b : b - a, kTolerance)
      << std::chrono::duration<double, std::milli>(a).count() << " ms vs "
      << std::chrono::duration<double, std::milli>(b).count() << " ms";
}

Clock::duration seconds(double s) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

TEST(FramePacer, AFrameLastsARefreshOrWhatTheGameAskedWhenThatIsLonger) {
  const FramePacer at60(60, true);
  struct Case {
    int vSyncCount, targetFrameRate;
    double expectedSeconds;
  } cases[] = {
      {1, -1, 1 / 60.0},   // the default: every refresh
      {2, -1, 2 / 60.0},   // every other refresh
      {0, 999, 1 / 60.0},  // as fast as possible is as fast as the display shows
      {0, -1, 1 / 60.0},   // no target: the display's rate
      {0, 30, 1 / 30.0},   // a lower rate is kept
      {1, 30, 1 / 60.0},   // with vsync the target does not count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.vSyncCount) + " / " + std::to_string(c.targetFrameRate));
    expectNear(at60.frameLength(c.vSyncCount, c.targetFrameRate), seconds(c.expectedSeconds));
  }
  expectNear(FramePacer(0, true).refresh(), seconds(1 / 60.0));
  expectNear(FramePacer(144, true).refresh(), seconds(1 / 144.0));
}

TEST(FramePacer, PresentsThatWaitForTheDisplayNeedNoSleepAndUnchangedFramesKeepItsRhythm) {
  FramePacer pacer(60, true);
  const auto frame = pacer.refresh();
  Clock::time_point t{};
  t += std::chrono::seconds(100);
  for (int i = 0; i < 100; ++i) {
    t += frame;  // the present waited for the refresh
    EXPECT_EQ(pacer.next(t, true, frame), t);
  }
  EXPECT_TRUE(pacer.vsyncWaits());
  // Nothing changed: no present, so the loop itself waits for the next refresh, and the
  // schedule does not drift with how late the loop comes round.
  const Clock::time_point last = t;
  for (int i = 1; i <= 50; ++i) {
    t += microseconds(300 + 37 * (i % 5));  // a cheap frame, done early
    expectNear(pacer.next(t, false, frame) - last, frame * i);
    t = last + frame * i;  // woke at the due time
  }
}

TEST(FramePacer, PresentsThatDoNotWaitAreFoundOutAndPacedFromThenOn) {
  FramePacer pacer(60, true);
  const auto frame = pacer.refresh();
  Clock::time_point t{};
  t += std::chrono::seconds(5);
  Clock::time_point due = t;
  for (int i = 0; i < 40; ++i) {
    t = std::max(t, due) + milliseconds(1);  // presenting took a millisecond and did not wait
    due = pacer.next(t, true, frame);
  }
  EXPECT_FALSE(pacer.vsyncWaits());
  // From then on frames come one refresh apart, however fast they are made.
  Clock::time_point previous = due;
  for (int i = 0; i < 10; ++i) {
    t = due + milliseconds(1);
    due = pacer.next(t, true, frame);
    expectNear(due - previous, frame);
    previous = due;
  }
}

TEST(FramePacer, ALowerRateTheGameAsksForIsKeptAndAStallDoesNotCauseABurst) {
  FramePacer pacer(60, true);
  const auto frame = pacer.frameLength(0, 30);
  Clock::time_point t{};
  t += std::chrono::seconds(1);
  Clock::time_point due = pacer.next(t, true, frame);
  for (int i = 0; i < 5; ++i) {
    t = due + pacer.refresh() / 4;  // the present waited for one refresh only
    const Clock::time_point next = pacer.next(t, true, frame);
    expectNear(next - due, frame);
    due = next;
  }
  // A frame that took a whole second: the next one starts at once, then the schedule runs
  // on from there instead of squeezing in the frames it missed.
  t = due + std::chrono::seconds(1);
  const Clock::time_point afterStall = pacer.next(t, true, frame);
  EXPECT_EQ(afterStall, t);
  t += milliseconds(2);
  expectNear(pacer.next(t, true, frame) - afterStall, frame);
}

}  // namespace
