// Taps from the mouse and from several fingers at once.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/pointer_tracker.h"

namespace {

using namespace engine;
using namespace engine::sdl;

// One press or release; pointer is kMousePointer or a finger's id.
struct Step {
  bool down;
  int64_t pointer;
  Vec2 at;
};

// The expected taps are listed in the order of the releases, not of the presses. When one pointer
// presses twice, at (1,1) and then (3,3), the first release makes a tap from (3,3) and the second
// makes none.
struct TapCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<Tap> taps;
};

TEST(PointerTracker, PairsEachReleaseWithItsOwnPress) {
  const std::vector<TapCase> cases = {
      {"mouse click",
       {{true, kMousePointer, {10, 20}}, {false, kMousePointer, {12, 21}}},
       {{{10, 20}, {12, 21}}}},
      {"two fingers overlapping",
       {{true, 1, {1, 1}}, {true, 2, {50, 50}}, {false, 1, {2, 2}}, {false, 2, {51, 51}}},
       {{{1, 1}, {2, 2}}, {{50, 50}, {51, 51}}}},
      {"released in the other order",
       {{true, 1, {1, 1}}, {true, 2, {50, 50}}, {false, 2, {51, 51}}, {false, 1, {2, 2}}},
       {{{50, 50}, {51, 51}}, {{1, 1}, {2, 2}}}},
      {"release without a press", {{false, kMousePointer, {5, 5}}}, {}},
      {"press without a release", {{true, 3, {5, 5}}}, {}},
      {"the mouse and a finger with id zero are apart",
       {{true, 0, {1, 1}}, {true, kMousePointer, {9, 9}}, {false, kMousePointer, {8, 8}}},
       {{{9, 9}, {8, 8}}}},
      {"a second press moves the start",
       {{true, 4, {1, 1}}, {true, 4, {3, 3}}, {false, 4, {4, 4}}, {false, 4, {5, 5}}},
       {{{3, 3}, {4, 4}}}},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    // New for each case, so a press left without a release cannot pair up with a later case.
    PointerTracker tracker;
    WindowEvents out;
    size_t presses = 0, releases = 0;
    for (const Step& s : c.steps) {
      if (s.down) {
        tracker.press(s.pointer, s.at, out);
        ++presses;
      } else {
        tracker.release(s.pointer, s.at, out);
        ++releases;
      }
    }
    // Presses and releases are reported even when they make no tap: a release on its own gives one
    // release and zero taps.
    EXPECT_EQ(out.presses.size(), presses);
    EXPECT_EQ(out.releases.size(), releases);
    // Fatal on a mismatch, because the loop below indexes out.taps by the expected count.
    ASSERT_EQ(out.taps.size(), c.taps.size());
    for (size_t i = 0; i < c.taps.size(); ++i) {
      EXPECT_EQ(out.taps[i].press, c.taps[i].press) << i;
      EXPECT_EQ(out.taps[i].release, c.taps[i].release) << i;
    }
  }
}

TEST(PointerTracker, TapsSpanPollsButNotABackgroundTrip) {
  PointerTracker tracker;
  // Each stands for the events of one poll; the tracker alone carries the press from first to
  // second.
  WindowEvents first, second, third;
  tracker.press(7, {10, 10}, first);
  EXPECT_TRUE(first.taps.empty());
  EXPECT_TRUE(tracker.isDown(7));
  tracker.release(7, {11, 11}, second);
  ASSERT_EQ(second.taps.size(), 1u);
  EXPECT_EQ(second.taps[0].press, (Vec2{10, 10}));
  EXPECT_FALSE(tracker.isDown(7));

  tracker.press(7, {10, 10}, third);
  // Forgets the held pointer, so the release finds no press although both land in the same events.
  tracker.cancelAll();
  tracker.release(7, {11, 11}, third);
  EXPECT_TRUE(third.taps.empty());
}

TEST(PointerTracker, ConvertsTouchAndHiDpiMouseCoordinatesToPixels) {
  // Touch positions are fractions of the window: 0.5 * 540 is 270 and 0.25 * 960 is 240.
  EXPECT_EQ(PointerTracker::fingerToPixels(0.5f, 0.25f, 540, 960), (Vec2{270, 240}));
  EXPECT_EQ(PointerTracker::fingerToPixels(1, 1, 540, 960), (Vec2{540, 960}));
  // Mouse positions scale by pixels over points, here 1080 / 540 = 2. A window size of zero gives
  // no ratio, so the position passes through unchanged.
  EXPECT_EQ(PointerTracker::pointsToPixels(100, 200, 540, 960, 1080, 1920), (Vec2{200, 400}));
  EXPECT_EQ(PointerTracker::pointsToPixels(100, 200, 540, 960, 540, 960), (Vec2{100, 200}));
  EXPECT_EQ(PointerTracker::pointsToPixels(100, 200, 0, 0, 540, 960), (Vec2{100, 200}))
      << "no window size yet";
}

}  // namespace
