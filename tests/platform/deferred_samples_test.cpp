/*
 * Checks samples that are rendered on demand: start() hands the render to a worker, and get()
 * waits for it or, if nothing was started, renders on the calling thread. Whichever way is taken,
 * the render runs once and later calls reuse its result. A render that throws leaves an empty
 * result and a log line, and an audio clip built on deferred samples reads like an ordinary one.
 */
#include "platform/deferred_samples.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/audio_clip.h"
#include "tests/test_support.h"

namespace {

using engine::DeferredSamples;

/// A render that counts its calls and notes the thread it ran on.
struct CountingRender {
  // Atomic so that a second render on another thread, if one happened, would still be counted
  // properly.
  std::atomic<int> calls{0};
  std::thread::id ranOn;
  // The function captures this object, which therefore has to outlive the samples; the tests
  // declare it first for that reason.
  DeferredSamples::Render fn() {
    return [this] {
      ++calls;
      ranOn = std::this_thread::get_id();
      return std::vector<int16_t>{1, 2, 3};
    };
  }
};

TEST(DeferredSamples, StartMakesThemOnceOnAWorkerAndGetWaitsForIt) {
  CountingRender render;
  DeferredSamples samples(render.fn());
  EXPECT_FALSE(samples.ready());
  EXPECT_EQ(render.calls.load(), 0) << "nothing is made before it is asked for";
  samples.start();
  samples.start();
  EXPECT_EQ(samples.get(), (std::vector<int16_t>{1, 2, 3}));
  EXPECT_TRUE(samples.ready());
  EXPECT_NE(render.ranOn, std::this_thread::get_id());
  samples.start();
  samples.get();
  EXPECT_EQ(render.calls.load(), 1);
}

TEST(DeferredSamples, GetWithoutStartMakesThemOnTheCallersThreadOnceForAllCallers) {
  CountingRender render;
  DeferredSamples samples(render.fn());
  std::vector<std::thread> readers;
  std::atomic<int> right{0};
  for (int i = 0; i < 4; ++i)
    readers.emplace_back([&] {
      // All four readers may arrive before the samples exist, and each must still see the full
      // three values from a single render.
      if (samples.get().size() == 3) ++right;
    });
  for (auto& r : readers) r.join();
  EXPECT_EQ(right.load(), 4);
  EXPECT_EQ(render.calls.load(), 1);

  CountingRender here;
  DeferredSamples mine(here.fn());
  mine.get();
  EXPECT_EQ(here.ranOn, std::this_thread::get_id());
}

TEST(DeferredSamples, ARenderThatFailsLeavesSilenceAndALogLine) {
  engine::test_support::ErrorLog log;
  DeferredSamples samples([]() -> std::vector<int16_t> { throw std::runtime_error("out of memory"); });
  samples.start();
  // The exception does not reach the caller of get(), which receives no samples instead.
  EXPECT_TRUE(samples.get().empty());
  EXPECT_EQ(engine::test_support::countContaining(log.lines(), "out of memory"), 1u);
}

TEST(DeferredSamples, ADeferredClipReadsLikeAnyOther) {
  auto clip =
      engine::deferredClip("music_meadow", 44100, 2, [] { return std::vector<int16_t>(44100 * 2, 7); });
  EXPECT_EQ(clip->name, "music_meadow");
  EXPECT_FALSE(clip->ready());
  clip->prepare();
  // 88200 values over 2 channels at 44100 per second make exactly one second.
  EXPECT_DOUBLE_EQ(clip->lengthSeconds(), 1.0);
  EXPECT_TRUE(clip->ready());
  EXPECT_EQ(clip->pcm().front(), 7);
  EXPECT_TRUE(clip->samples.empty());
}

}  // namespace
