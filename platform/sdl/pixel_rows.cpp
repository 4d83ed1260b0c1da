/*
 * Works each row in two passes: groups of four pixels, widened to 16-bit channels two pixels to a
 * vector, then the up to three left over, one by one. The scalar code repeats the arithmetic of
 * blendLanes and mixLanes step for step, so a change to one needs the same change in the other, or
 * the end of a row shows different values.
 */
#include "platform/sdl/pixel_rows.h"

#include "platform/sdl/pixel_lanes.h"

namespace engine::sdl {
namespace {

uint32_t channelOf(uint32_t p, int shift) { return p >> shift & 255; }

// Two pixels' channels: `s` tinted and blended at its own opacity times `alpha` over `d`.
inline Channels blendLanes(Channels s, Channels d, uint16_t alpha, Channels tint, bool tinted) {
  // No product or weighted sum here exceeds 255 * 255, which still fits 16 bits with div255's
  // rounding added. Opacity 128 at alpha 128 gives 64.
  const Channels a = div255(alphaOf(s) * alpha);
  if (tinted) s = div255(s * tint);
  return div255(s * a + d * (255 - a));
}

// Rounds down: 200 and 100 at weight 32 give (200 * 96 + 100 * 32) >> 7 = 175. At most 255 * 128,
// a sum fits its lane.
inline Channels mixLanes(Channels a, Channels b, Channels w) {
  return (a * (uint16_t(kMixOne) - w) + b * w) >> kMixBits;
}

}  // namespace

uint32_t mixPixels(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t k = kMixOne - w;
  // Two channels share one word, 16 bits apart; the mask drops the fraction bits that the shift
  // moves down from the upper one.
  const uint32_t rb = ((a & 0x00FF00FFu) * k + (b & 0x00FF00FFu) * w) >> kMixBits & 0x00FF00FFu;
  const uint32_t ag = ((a >> 8 & 0x00FF00FFu) * k + (b >> 8 & 0x00FF00FFu) * w) >> kMixBits & 0x00FF00FFu;
  return ag << 8 | rb;
}

void blendRow(const uint32_t* src, uint32_t* dst, int n, uint32_t alpha, uint32_t tint) {
  const uint32_t tr = channelOf(tint, 16), tg = channelOf(tint, 8), tb = channelOf(tint, 0);
  const bool tinted = (tint & 0xFFFFFF) != 0xFFFFFF;
  // In the lanes' order, blue first; 255 leaves the alpha lane unchanged.
  const Channels tintLanes = {uint16_t(tb), uint16_t(tg), uint16_t(tr), 255,
                              uint16_t(tb), uint16_t(tg), uint16_t(tr), 255};
  int i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    const U4 s = loadPixels(src + i), d = loadPixels(dst + i);
    // Four clear pixels over opaque ones leave them exactly as they are, as the sums below
    // would: much of a glow or a round picture is clear.
    if (allOf(std::bit_cast<I4>((s >> 24) == 0) & std::bit_cast<I4>((d >> 24) == 255))) continue;
    const Channels low = blendLanes(lowChannels(s), lowChannels(d), uint16_t(alpha), tintLanes, tinted);
    const Channels high = blendLanes(highChannels(s), highChannels(d), uint16_t(alpha), tintLanes, tinted);
    // The blended alpha lane is meaningless, so it is overwritten as opaque.
    storePixels(dst + i, packChannels(low, high) | 0xFF000000u);
  }
  for (; i < n; ++i) {
    const uint32_t s = src[i], d = dst[i], a = div255((s >> 24) * alpha);
    auto channel = [&](int shift, uint32_t t) {
      const uint32_t c = tinted ? div255(channelOf(s, shift) * t) : channelOf(s, shift);
      return div255(c * a + channelOf(d, shift) * (255 - a)) << shift;
    };
    const uint32_t out = 0xFF000000u | channel(16, tr) | channel(8, tg) | channel(0, tb);
    dst[i] = out;
  }
}

void mixRows(const uint32_t* a, const uint32_t* b, uint32_t* out, int n, uint32_t weight) {
  const Channels w = Channels{} + uint16_t(weight);
  int i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    const U4 pa = loadPixels(a + i), pb = loadPixels(b + i);
    storePixels(out + i, packChannels(mixLanes(lowChannels(pa), lowChannels(pb), w),
                                      mixLanes(highChannels(pa), highChannels(pb), w)));
  }
  for (; i < n; ++i) out[i] = mixPixels(a[i], b[i], weight);
}

void mixPairs(const uint32_t* a, const uint32_t* b, const uint64_t* weights, uint32_t* out, int n) {
  int i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    const U4 pa = loadPixels(a + i), pb = loadPixels(b + i);
    Channels wLow, wHigh;
    // Two 64-bit weights fill one vector, four lanes for each pixel.
    std::memcpy(&wLow, weights + i, sizeof wLow);
    std::memcpy(&wHigh, weights + i + 2, sizeof wHigh);
    storePixels(out + i, packChannels(mixLanes(lowChannels(pa), lowChannels(pb), wLow),
                                      mixLanes(highChannels(pa), highChannels(pb), wHigh)));
  }
  // All four lanes hold the same weight, so the lowest is enough.
  for (; i < n; ++i) out[i] = mixPixels(a[i], b[i], uint32_t(weights[i] & 0xFFFF));
}

}  // namespace engine::sdl
