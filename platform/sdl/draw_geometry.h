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
  std::vector<Color> colors;  ///< parallel to `positions` when the vertices carry their own colours
  std::vector<int> indices;   ///< three per triangle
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

/// Appends a soft stroke along `points`: `centre` on the path itself, fading linearly to clear
/// at `halfWidth` pixels from it, with round caps and round outer corners. The vertices carry
/// their colours (`mesh.colors`). Every pixel is covered once (the inner sides of a bend end on
/// one mitre point), so added over a picture the stroke lights its corners no brighter than
/// its straight runs. Repeated points are skipped.
void appendSoftStroke(Mesh& mesh, const std::vector<Vec2>& points, float halfWidth, Color centre);

/// A smooth, gently waving copy of `points` for a strand of lightning: points about `step`
/// pixels apart, pushed sideways by up to `amplitude` along two sine waves that travel with
/// `phase` (seconds). The push dies away towards every corner and end, so the strand keeps to
/// them. `seed` gives another strand another wave.
std::vector<Vec2> wavyPath(const std::vector<Vec2>& points, float amplitude, float step, float phase,
                           uint32_t seed);

}  // namespace engine::sdl
