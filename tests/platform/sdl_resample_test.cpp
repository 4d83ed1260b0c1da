// Resizing sprite pixels: averages when shrinking, blends when enlarging, and clear pixels
// lend no colour to their neighbours.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/resample.h"

namespace {

using engine::sdl::resamplePixels;

constexpr uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return a << 24 | r << 16 | g << 8 | b;
}
int channel(uint32_t p, int shift) { return int((p >> shift) & 255); }

TEST(Resample, ShrinkingAveragesTheCoveredPixels) {
  // Left half white, right half black, opaque: each output pixel of a 2x1 result is one half.
  std::vector<uint32_t> src(4 * 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      src[size_t(y * 4 + x)] = x < 2 ? argb(255, 255, 255, 255) : argb(255, 0, 0, 0);
  std::vector<uint32_t> out = resamplePixels(src.data(), 4, 2, 4, 2, 1);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], argb(255, 255, 255, 255));
  EXPECT_EQ(out[1], argb(255, 0, 0, 0));

  // Shrunk to one pixel: the grey in between.
  out = resamplePixels(src.data(), 4, 2, 4, 1, 1);
  EXPECT_NEAR(channel(out[0], 16), 128, 1);
  EXPECT_EQ(channel(out[0], 24), 255);

  // A shrink by a factor that is not whole weighs the pixel split between two outputs.
  std::vector<uint32_t> row{argb(255, 0, 0, 0), argb(255, 0, 0, 0), argb(255, 255, 0, 0)};
  out = resamplePixels(row.data(), 3, 1, 3, 2, 1);
  EXPECT_EQ(channel(out[0], 16), 0);
  EXPECT_NEAR(channel(out[1], 16), 170, 1) << "half a black pixel and a whole red one";
}

TEST(Resample, ClearPixelsLendNoColour) {
  // An opaque red pixel beside a clear *green* one: the average is half as opaque, still red.
  std::vector<uint32_t> src{argb(255, 255, 0, 0), argb(0, 0, 255, 0)};
  std::vector<uint32_t> out = resamplePixels(src.data(), 2, 1, 2, 1, 1);
  EXPECT_NEAR(channel(out[0], 24), 128, 1);
  EXPECT_EQ(channel(out[0], 16), 255);
  EXPECT_EQ(channel(out[0], 8), 0);
}

TEST(Resample, EnlargingBlendsNeighboursAndKeepsTheEnds) {
  std::vector<uint32_t> src{argb(255, 0, 0, 0), argb(255, 200, 0, 0)};
  std::vector<uint32_t> out = resamplePixels(src.data(), 2, 1, 2, 4, 1);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(channel(out[0], 16), 0);
  EXPECT_EQ(channel(out[3], 16), 200);
  EXPECT_GT(channel(out[1], 16), 0);
  EXPECT_LT(channel(out[2], 16), 200);
  EXPECT_LT(channel(out[1], 16), channel(out[2], 16));
  // The row's pitch is honoured: padding after each row is never read.
  std::vector<uint32_t> padded{argb(255, 10, 10, 10), argb(255, 99, 99, 99), argb(255, 10, 10, 10),
                               argb(255, 99, 99, 99)};
  out = resamplePixels(padded.data(), 1, 2, 2, 1, 1);
  EXPECT_EQ(out[0], argb(255, 10, 10, 10));
  EXPECT_TRUE(resamplePixels(nullptr, 1, 1, 1, 1, 1).empty());
}

}  // namespace
