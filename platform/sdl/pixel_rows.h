#pragma once
// Rows of pixels mixed and blended several at a time: what the software target's pictures
// are made of when they are stretched, tinted and laid over the frame. Each gives exactly
// what blending the row pixel by pixel with `over` (pixel_ops.h) gives. Plain code on
// 0xAARRGGBB values with no SDL in it.
#include <cstdint>

namespace engine::sdl {

/// The `n` pixels of `src` (straight alpha) over the opaque `dst`, their colour multiplied by
/// `tint` (0xRRGGBB) and their opacity by `alpha` (0..255).
void blendRow(const uint32_t* src, uint32_t* dst, int n, uint32_t alpha, uint32_t tint = 0xFFFFFF);

/// A mix's weights count in 128ths.
inline constexpr int kMixBits = 7;
inline constexpr uint32_t kMixOne = 1u << kMixBits;

/// Two pixels mixed channel by channel, `weight` 128ths (0..127) of `b`.
uint32_t mixPixels(uint32_t a, uint32_t b, uint32_t weight);

/// out[i] = mixPixels(a[i], b[i], weight) for `n` pixels.
void mixRows(const uint32_t* a, const uint32_t* b, uint32_t* out, int n, uint32_t weight);

/// A mix's weight as each of a pixel's four channels takes it, for `mixPairs`.
inline uint64_t weightLanes(uint32_t weight) { return uint64_t(weight) * 0x0001000100010001ull; }

/// out[i] = mixPixels(a[i], b[i], w) for `n` pixels, w the weight `weights[i]` holds.
void mixPairs(const uint32_t* a, const uint32_t* b, const uint64_t* weights, uint32_t* out, int n);

}  // namespace engine::sdl
