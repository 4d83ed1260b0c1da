#pragma once
// Triangle geometry for the SDL renderer: rotated quads, radial fills, thick polylines and
// the jagged lightning path. Plain maths with no SDL in it, so it is tested on its own.
#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace engine::sdl {

/// Triangles in screen pixels; `uvs` runs parallel to `positions` (0..1 over the texture).
struct Mesh {
  std::vector<Vec2> positions;
  std::vector<Vec2> uvs;
  std::vector<int> indices;  ///< three per triangle
  void clear();
  int triangleCount() const { return int(indices.size() / 3); }
};

/// Turns `p` about `centre` by `degrees`, counter-clockwise as seen on a y-down screen.
Vec2 rotateAbout(Vec2 p, Vec2 centre, float degrees);

/// The outline of a radial fill in unit-square coordinates (0..1, y down): the centre, then
/// the border from 12 o'clock clockwise over `amount` (0..1) of a full turn. The angle is
/// measured in the unit square, so a fill of 1/8 always ends on the top-right corner
/// whatever the rectangle's shape. Empty when nothing is shown.
std::vector<Vec2> radialFillOutline(float amount);

/// Appends the part `part` (in unit-square coordinates, y down) of the rectangle `rect`
/// (top-left x, y), turned about the whole rectangle's centre, as two triangles whose
/// texture coordinates are `part` itself. A fill amount that cuts a sprite is such a part.
void appendQuad(Mesh& mesh, const Rect& rect, float degrees, const Rect& part = {0, 0, 1, 1});

/// Appends the radial fill of `rect` as a triangle fan with matching texture coordinates.
void appendRadialFill(Mesh& mesh, const Rect& rect, float amount, float degrees);

/// Appends a polyline `width` pixels thick: a quad per segment and a rounded wedge on the
/// outer side of every bend so corners do not show a notch. Repeated points are skipped.
void appendPolyline(Mesh& mesh, const std::vector<Vec2>& points, float width);
/// Lines thinner than this (pixels) get no rounded wedges at their bends.
inline constexpr float kThinLine = 5.0f;

/// A stroke `width` pixels thick along a path of horizontal and vertical segments, as
/// rectangles that meet without overlapping (square ends and corners), which a software
/// renderer fills far faster than triangles. False, leaving `out` empty, when a segment is
/// neither horizontal nor vertical.
bool axisAlignedStroke(const std::vector<Vec2>& points, float width, std::vector<Rect>& out);

/// A zig-zag copy of `points` for the lightning look: every segment is cut into pieces of
/// about `step` pixels whose inner points are pushed sideways by up to `amplitude`. The
/// offsets are a pure function of (`phase` frame, `seed`, point index), so the bolt holds
/// still within a flicker frame and jumps to a new shape on the next one. The original
/// corners stay where they are, so the bolt still follows the link path.
std::vector<Vec2> jaggedPath(const std::vector<Vec2>& points, float amplitude, float step, float phase,
                             uint32_t seed);

/// Flicker frames per second of the lightning look.
inline constexpr float kLightningFlickerRate = 24.0f;

/// How bright the lightning is in the flicker frame of `phase`: 0.7 to 1, held within a frame.
float lightningFlicker(float phase);

}  // namespace engine::sdl
