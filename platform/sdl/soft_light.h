#pragma once
// Strokes of light added straight onto ARGB8888 pixels: what a software renderer draws for
// the glowing looks of lines. A stroke is bright on its path and fades linearly to nothing
// at each layer's half width, round at its ends and corners; every pixel takes the light of
// the nearest part of the path once, so corners are lit no brighter than straight runs.
// Plain maths on a pixel buffer with no SDL in it, so it is tested on its own.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math.h"
#include "platform/sdl/frame_damage.h"

namespace engine::sdl {

/// One layer of a stroke: its colour at full strength (alpha scales the light) and how far
/// from the path it reaches, in pixels.
struct LightLayer {
  float halfWidth = 1;
  Color color;
};

/// A view of 32-bit pixels, 0xAARRGGBB, `pitch` pixels from one row to the next.
struct PixelView {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
};

/// Adds the light of `layers` along `points` (screen pixels, y down) to `target`, only inside
/// `clip` when one is given; channels saturate at white. Every pixel's light depends only on
/// its place, so a clip cuts the stroke exactly. Repeated points are skipped; fewer than two
/// points draw nothing.
void addSoftLight(PixelView target, const std::vector<Vec2>& points, std::span<const LightLayer> layers,
                  const PixelBox* clip = nullptr);

}  // namespace engine::sdl
