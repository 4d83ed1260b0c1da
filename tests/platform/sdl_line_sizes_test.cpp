// Which size a line of text is rendered at, frame by frame, on a software target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/line_sizes.h"

namespace {

using engine::sdl::LineSizes;

TEST(LineSizes, BucketsAreAboutAFifthApartAndNeverBelowTheSize) {
  // The middle of the table steps through buckets 10, 20, 24, 29, 50, 60 and 72, and its end shows
  // that sizes past 446 are their own bucket.
  const std::vector<std::pair<int, int>> cases = {{1, 1},   {8, 8},     {9, 10},    {20, 20},
                                                  {21, 24}, {25, 29},   {43, 50},   {60, 60},
                                                  {61, 72}, {446, 446}, {447, 447}, {512, 512}};
  for (auto [size, bucket] : cases) EXPECT_EQ(LineSizes::bucketAtOrAbove(size), bucket) << size;
  for (int size = 9; size <= 446; ++size) {
    const int b = LineSizes::bucketAtOrAbove(size);
    EXPECT_GE(b, size);
    // Integer form of b <= 1.2 * size + 1, the one leaving room for rounding up: 43 allows up to
    // 52 and its bucket is 50.
    EXPECT_LE(b * 5, size * 6 + 5) << "shrunk by more than a sixth at " << size;
  }
}

// One frame: the size asked for, then the size and the switched flag that choose must answer with.
struct Step {
  const char* what;
  int size;
  int rendered;
  bool switched;
};

// One label over frames: it appears, pops, rests, pops back to a size it rested at before.
TEST(LineSizes, AMovingSizeIsDrawnFromABucketAndARestingOneExactly) {
  const std::string text = "+60";
  const std::vector<Step> steps = {
      {"seen for the first time: exact", 40, 40, false},
      {"moving: from the bucket above", 43, 50, false},
      {"still moving", 45, 50, false},
      {"asked a second frame in a row", 45, 50, false},
      {"a third frame in a row: at rest, exact", 45, 45, true},
      {"stays exact", 45, 45, false},
      {"back to a size rendered exactly before", 40, 40, false},
      {"a bucket's own size is exact", 50, 50, false},
  };
  // Lives across the steps, since an answer depends on the frames before it; the rows cannot be
  // reordered.
  LineSizes sizes;
  for (const Step& s : steps) {
    sizes.beginFrame();
    const LineSizes::Choice c = sizes.choose({text, 2, 0xFFFF00, 0x000000}, s.size);
    EXPECT_EQ(c.size, s.rendered) << s.what;
    EXPECT_EQ(c.switched, s.switched) << s.what;
    // Asked again in the same frame (another part of the screen drawn), the same answer.
    const LineSizes::Choice again = sizes.choose({text, 2, 0xFFFF00, 0x000000}, s.size);
    EXPECT_EQ(again.size, c.size) << s.what;
    EXPECT_EQ(again.switched, c.switched) << s.what;
  }
}

TEST(LineSizes, AnotherLookOrAFrameAwayCountsAsSeenForTheFirstTime) {
  LineSizes sizes;
  const std::string a = "x3", b = "x4";
  sizes.beginFrame();
  sizes.choose({a, 0, 0xFFFFFF, 0}, 40);
  sizes.beginFrame();
  EXPECT_EQ(sizes.choose({a, 0, 0xFFFFFF, 0}, 43).size, 50) << "the same look, moving";
  // 43 and 44 would both be drawn from bucket 50 if taken for the moving label, so an exact answer
  // proves a separate history for each look.
  EXPECT_EQ(sizes.choose({a, 0, 0xFF0000, 0}, 43).size, 43) << "another ink is another look";
  EXPECT_EQ(sizes.choose({b, 0, 0xFFFFFF, 0}, 44).size, 44) << "another text is another look";
  // Two frames begin with no choose between them, so the label misses one. Taken as still moving,
  // 46 would give 50.
  sizes.beginFrame();
  sizes.beginFrame();
  EXPECT_EQ(sizes.choose({a, 0, 0xFFFFFF, 0}, 46).size, 46) << "gone for a frame, then back";
}

}  // namespace
