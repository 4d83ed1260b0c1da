// The rows blended and mixed several pixels at a time must give, pixel for pixel, what the
// one-pixel blend gives, in every lane and in a row's last few pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/sdl/pixel_ops.h"
#include "platform/sdl/pixel_rows.h"

namespace {

using namespace engine::sdl;

uint32_t channel(uint32_t p, int shift) { return p >> shift & 255; }
uint32_t times(uint32_t c, uint32_t k) { return (c * k + 127) / 255; }

std::vector<uint32_t> randomRow(std::mt19937& rng, int n, bool opaque) {
  std::vector<uint32_t> row(static_cast<size_t>(n));
  for (uint32_t& p : row) p = opaque ? rng() | 0xFF000000u : rng();
  // Opacity at its ends, where a blend must give exactly the target or the picture.
  if (n > 1) row[0] &= 0x00FFFFFFu, row[1] |= 0xFF000000u;
  return row;
}

TEST(PixelRows, BlendingARowGivesThePixelByPixelBlend) {
  std::mt19937 rng(7);
  for (int n : {1, 3, 4, 5, 8, 13, 64}) {
    for (uint32_t tint : {0xFFFFFFu, 0x80C040u, 0x000000u}) {
      for (uint32_t alpha : {0u, 1u, 128u, 255u})
        for (int kind = 0; kind < 3; ++kind) {
          SCOPED_TRACE(testing::Message() << "n " << n << " tint " << std::hex << tint << " alpha " << alpha
                                          << " kind " << kind);
          std::vector<uint32_t> src = randomRow(rng, n, false), dst = randomRow(rng, n, kind != 2);
          // A glow's clear corners: whole groups of clear pixels, over opaque and translucent ones.
          if (kind > 0)
            for (int i = 0; i < n; ++i)
              if (i % 12 < 8) src[size_t(i)] &= 0x00FFFFFFu;
          std::vector<uint32_t> got = dst;
          blendRow(src.data(), got.data(), n, alpha, tint);
          for (int i = 0; i < n; ++i) {
            const uint32_t s = src[size_t(i)], a = times(s >> 24, alpha);
            const uint32_t tinted = times(channel(s, 16), channel(tint, 16)) << 16 |
                                    times(channel(s, 8), channel(tint, 8)) << 8 |
                                    times(channel(s, 0), channel(tint, 0));
            ASSERT_EQ(got[size_t(i)], over(tinted, dst[size_t(i)], a)) << "at " << i;
          }
        }
    }
  }
}

TEST(PixelRows, MixingRowsGivesThePixelByPixelMix) {
  std::mt19937 rng(11);
  for (int n : {1, 2, 4, 7, 9, 33}) {
    SCOPED_TRACE(n);
    const std::vector<uint32_t> a = randomRow(rng, n, false), b = randomRow(rng, n, false);
    std::vector<uint64_t> weights(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) weights[size_t(i)] = weightLanes(uint32_t(i * 37) % 128);
    std::vector<uint32_t> byRow(static_cast<size_t>(n)), byPair(static_cast<size_t>(n));
    mixRows(a.data(), b.data(), byRow.data(), n, 93);
    mixPairs(a.data(), b.data(), weights.data(), byPair.data(), n);
    for (int i = 0; i < n; ++i) {
      auto mixed = [&](uint32_t w) {
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8)
          out |= (channel(a[size_t(i)], shift) * (128 - w) + channel(b[size_t(i)], shift) * w) >> 7 << shift;
        return out;
      };
      ASSERT_EQ(byRow[size_t(i)], mixed(93)) << "at " << i;
      ASSERT_EQ(byPair[size_t(i)], mixed(uint32_t(i * 37) % 128)) << "at " << i;
    }
  }
}

}  // namespace
