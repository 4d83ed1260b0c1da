#pragma once
// Picture resizing for sprites drawn again and again at one size: a texture made at the
// drawn size is copied without scaling (far cheaper for a software renderer than stretching
// it every frame) and, shrunk by averaging the pixels each one covers, looks smoother than a
// stretch that samples only a few of them. Plain code with no SDL in it.
#include <cstdint>
#include <vector>

namespace engine::sdl {

/// Resizes `src` (`width` x `height` pixels, 32 bits each, alpha in the top byte, row-major,
/// `pitch` pixels per row) to `outWidth` x `outHeight`. Each output pixel is the average of
/// the source area it covers, weighted by coverage and by alpha (so transparent pixels lend
/// no colour to an edge); when enlarging, the nearest four pixels are blended.
std::vector<uint32_t> resamplePixels(const uint32_t* src, int width, int height, int pitch, int outWidth,
                                     int outHeight);

}  // namespace engine::sdl
