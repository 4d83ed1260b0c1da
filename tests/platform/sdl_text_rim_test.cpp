// A text's rim made from its glyphs' coverage: round and soft like a stroke of the outline,
// the same in every lane and at every row's end as the plain per-pixel sum, and merged under
// the glyphs exactly as the per-pixel blend does it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/sdl/text_rim.h"

namespace {

using namespace engine::sdl;

struct Rim {
  int width = 0, height = 0;
  std::vector<uint8_t> cover;
  int at(int x, int y) const { return cover[size_t(y) * size_t(width) + size_t(x)]; }
};

Rim rimOf(const std::vector<uint32_t>& glyphs, int w, int h, int radius) {
  Rim r{w + 2 * radius, h + 2 * radius, {}};
  r.cover.assign(size_t(r.width) * size_t(r.height), 0xAB);  // nothing of it may survive
  rimCoverage(glyphs.data(), w, h, w, radius, r.cover.data(), r.width);
  return r;
}

// What a glyph pixel of coverage c gives a rim pixel d away: c + radius - d, in 255ths.
int reference(const std::vector<uint32_t>& glyphs, int w, int h, int radius, int x, int y) {
  int best = 0;
  for (int gy = 0; gy < h; ++gy)
    for (int gx = 0; gx < w; ++gx) {
      const int c = int(glyphs[size_t(gy) * size_t(w) + size_t(gx)] >> 24);
      const double reach = radius - std::hypot(x - radius - gx, y - radius - gy);
      if (c == 0 || reach <= -1) continue;
      const int give = reach >= 1 ? 255 : std::clamp(c + int(std::lround(reach * 255)), 0, 255);
      best = std::max(best, give);
    }
  return best;
}

TEST(TextRim, OneGlyphPixelGivesARoundSoftDisc) {
  for (int radius : {1, 3, 6}) {
    SCOPED_TRACE(radius);
    const Rim rim = rimOf({0xFF000000u}, 1, 1, radius);
    ASSERT_EQ(rim.width, 2 * radius + 1);
    for (int y = 0; y < rim.height; ++y)
      for (int x = 0; x < rim.width; ++x) {
        const double d = std::hypot(x - radius, y - radius);
        const int c = rim.at(x, y);
        // Soft outside: what is left of the pixel's own coverage, a distance of one pixel.
        const int want = d <= radius ? 255 : std::max(0, int(std::lround((radius + 1 - d) * 255)));
        EXPECT_EQ(c, want) << x << "," << y;
        EXPECT_EQ(c, rim.at(rim.width - 1 - x, y));
        EXPECT_EQ(c, rim.at(y, x));
      }
  }
}

TEST(TextRim, AnEdgesSoftnessIsCarriedOutToTheRim) {
  // A vertical edge whose last column is 30 % covered: the rim's last column, `radius` pixels
  // farther out, is too, and the one inside that is covered whole.
  const int w = 3, h = 5, radius = 4;
  std::vector<uint32_t> glyphs(size_t(w * h), 0xFF000000u);
  for (int y = 0; y < h; ++y) glyphs[size_t(y * w + w - 1)] = 77u << 24;
  const Rim rim = rimOf(glyphs, w, h, radius);
  const int mid = radius + h / 2;
  EXPECT_EQ(rim.at(radius + w - 1, mid), 255);
  ASSERT_EQ(rim.width, radius + w + radius);
  EXPECT_EQ(rim.at(rim.width - 1, mid), 77);
  EXPECT_EQ(rim.at(rim.width - 2, mid), 255);
}

TEST(TextRim, EveryLaneAndRowEndMatchesThePlainSum) {
  std::mt19937 rng(11);
  for (int radius : {0, 1, 2, 5}) {
    for (int w : {1, 7, 16, 23, 40}) {
      const int h = 6;
      std::vector<uint32_t> glyphs(size_t(w * h));
      // Sparse strokes of every kind of coverage, some pixels fully covered.
      for (uint32_t& p : glyphs) {
        const uint32_t roll = rng() % 8;
        p = (roll < 4 ? 0u : roll == 7 ? 255u : rng() % 256) << 24 | 0x123456u;
      }
      SCOPED_TRACE(testing::Message() << "radius " << radius << " width " << w);
      const Rim rim = rimOf(glyphs, w, h, radius);
      for (int y = 0; y < rim.height; ++y)
        for (int x = 0; x < rim.width; ++x)
          ASSERT_EQ(rim.at(x, y), reference(glyphs, w, h, radius, x, y)) << x << "," << y;
    }
  }
}

TEST(TextRim, GlyphsOverTheRimBlendAsThePixelByPixelMerge) {
  // Every pair of glyph and rim coverage, against the straight-alpha "over" worked in whole
  // numbers, with the rim's opacity scaled first.
  const int w = 256, h = 256;
  std::vector<uint32_t> glyphs(size_t(w * h));
  std::vector<uint8_t> rim(size_t(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      glyphs[size_t(y * w + x)] = uint32_t(x) << 24 | 0xFFFFFFu;  // the ink is not read from here
      rim[size_t(y * w + x)] = uint8_t(y);
    }
  for (RimInks inks :
       {RimInks{0x28D2FF, 0x281608, 255}, RimInks{0xFFEB04, 0x5C3408, 140}, RimInks{0, 0xFFFFFF, 1}}) {
    std::vector<uint32_t> out(size_t(w * h));
    overRim(glyphs.data(), w, h, w, rim.data(), w, 0, inks, out.data(), w);
    for (uint32_t ga = 0; ga < 256; ++ga)
      for (uint32_t rc = 0; rc < 256; ++rc) {
        const uint32_t ra = (rc * inks.rimAlpha + 127) / 255;
        const uint32_t wg = ga * 255, wr = ra * (255 - ga), sum = wg + wr;
        uint32_t want = inks.rim;
        if (sum > 0) {
          want = (sum + 127) / 255 << 24;
          for (int shift : {16, 8, 0})
            want |= (((inks.glyphs >> shift & 255) * wg + (inks.rim >> shift & 255) * wr + sum / 2) / sum)
                    << shift;
        }
        ASSERT_EQ(out[size_t(rc * w + ga)], want) << "glyph " << ga << " rim " << rc;
      }
  }
}

TEST(TextRim, TheGlyphsSitTheRimsWidthIn) {
  // A glyph pixel at the corner, under a rim of 2: the merged line is 5 x 5, the glyph's ink
  // at its middle, the rim's round it, and the rim's ink on clear at the corners.
  const int radius = 2;
  const Rim rim = rimOf({0xFF000000u}, 1, 1, radius);
  std::vector<uint32_t> out(25);
  overRim(std::vector<uint32_t>{0xFF000000u}.data(), 1, 1, 1, rim.cover.data(), rim.width, radius,
          {0x00FF00, 0x0000FF, 255}, out.data(), 5);
  EXPECT_EQ(out[12], 0xFF00FF00u);
  EXPECT_EQ(out[11], 0xFF0000FFu);
  EXPECT_EQ(out[0] & 0xFFFFFFu, 0x0000FFu);
}

}  // namespace
