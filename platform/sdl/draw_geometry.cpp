#include "platform/sdl/draw_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::sdl {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
Vec2 normalized(Vec2 v) {
  float len = v.length();
  return len > 0 ? v * (1 / len) : Vec2{};
}
Vec2 perpendicular(Vec2 v) { return {-v.y, v.x}; }

void addVertex(Mesh& mesh, Vec2 pos, Vec2 uv = {}) {
  mesh.positions.push_back(pos);
  mesh.uvs.push_back(uv);
}
void addTriangle(Mesh& mesh, int a, int b, int c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }

// The point where a ray from the unit square's centre, `angle` radians clockwise from
// straight up, leaves the square.
Vec2 squareBorderPoint(float angle) {
  Vec2 d{std::sin(angle), -std::cos(angle)};
  float reach = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
  return Vec2{0.5f, 0.5f} + d * reach;
}

Vec2 toRect(const Rect& rect, Vec2 unit, float degrees) {
  Vec2 p{rect.x + unit.x * rect.w, rect.y + unit.y * rect.h};
  return degrees == 0 ? p : rotateAbout(p, Vec2{rect.x + rect.w / 2, rect.y + rect.h / 2}, degrees);
}

// Fills the wedge between two segment edges on the outer side of a bend at `joint`: a fan
// from `hub` over an arc about the joint. The hub is the joint itself when the segments
// overlap, or their shared inner mitre point, whose edges they end on.
void appendRoundJoin(Mesh& mesh, Vec2 joint, Vec2 hub, Vec2 dirIn, Vec2 dirOut, float halfWidth) {
  Vec2 nIn = perpendicular(dirIn), nOut = perpendicular(dirOut);
  // The path turns towards the side its next direction points to; the gap opens opposite.
  float side = dot(nIn, dirOut) > 0 ? -1.f : 1.f;
  float a0 = std::atan2(side * nIn.y, side * nIn.x);
  float a1 = std::atan2(side * nOut.y, side * nOut.x);
  float delta = std::remainder(a1 - a0, 2 * kPi);
  if (std::fabs(delta) < 0.02f) return;
  int steps = std::max(1, int(std::ceil(std::fabs(delta) / (kPi / 8))));
  int centre = int(mesh.positions.size());
  addVertex(mesh, hub);
  for (int i = 0; i <= steps; ++i) {
    float a = a0 + delta * float(i) / float(steps);
    addVertex(mesh, joint + Vec2{std::cos(a), std::sin(a)} * halfWidth);
    if (i > 0) addTriangle(mesh, centre, centre + i, centre + i + 1);
  }
}

// A value in -1..1 that depends only on its arguments (an integer hash, not a generator,
// so that every frame of the same phase draws the same bolt).
float hashToUnit(uint32_t a, uint32_t b, uint32_t c) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return float(h & 0xFFFFFF) / float(0xFFFFFF) * 2 - 1;
}

// Where the inner edges of two segments meet at a bend. The mitre is only used while it
// stays well within both segments; a hairpin turn falls back to overlapping quads.
struct Bend {
  bool sharp = false;
  float outerSide = 1;  ///< +1 when the outer side is along +normal of the segments
  Vec2 innerPoint;
};

Bend bendAt(Vec2 prev, Vec2 joint, Vec2 next, float halfWidth) {
  Vec2 dirIn = normalized(joint - prev), dirOut = normalized(next - joint);
  Vec2 nIn = perpendicular(dirIn), nOut = perpendicular(dirOut);
  Bend bend;
  bend.outerSide = dot(nIn, dirOut) > 0 ? -1.f : 1.f;
  Vec2 sum = nIn + nOut;
  float cosHalf = dot(normalized(sum), nIn);
  if (sum.length() < 1e-3f || cosHalf < 1e-3f || std::fabs(dot(nIn, dirOut)) < 1e-3f) return bend;
  float mitre = halfWidth / cosHalf;
  // Half of each segment, so that the mitres at both ends of a short segment cannot cross.
  float room = std::min(Vec2::distance(prev, joint), Vec2::distance(joint, next)) / 2;
  if (mitre * std::sqrt(std::max(0.f, 1 - cosHalf * cosHalf)) > room) return bend;
  bend.sharp = true;
  bend.innerPoint = joint - normalized(sum) * (mitre * bend.outerSide);
  return bend;
}

void addColored(Mesh& mesh, Vec2 pos, Color color) {
  mesh.positions.push_back(pos);
  mesh.uvs.push_back({});
  mesh.colors.push_back(color);
}

// A fan about `joint` from angle `a0` over `delta` radians: `inner` at the joint, `outer` on
// the arc of `radius`, so the colour fades out radially.
void appendSoftFan(Mesh& mesh, Vec2 joint, float a0, float delta, float radius, Color inner, Color outer) {
  const int steps = std::max(1, int(std::ceil(std::fabs(delta) / (kPi / 10))));
  const int centre = int(mesh.positions.size());
  addColored(mesh, joint, inner);
  for (int i = 0; i <= steps; ++i) {
    const float a = a0 + delta * float(i) / float(steps);
    addColored(mesh, joint + Vec2{std::cos(a), std::sin(a)} * radius, outer);
    if (i > 0) addTriangle(mesh, centre, centre + i, centre + i + 1);
  }
}

std::vector<Vec2> withoutRepeats(const std::vector<Vec2>& points) {
  std::vector<Vec2> out;
  for (Vec2 p : points)
    if (out.empty() || Vec2::distance(out.back(), p) > 1e-3f) out.push_back(p);
  return out;
}
}  // namespace

void Mesh::clear() {
  positions.clear();
  uvs.clear();
  colors.clear();
  indices.clear();
}

Vec2 rotateAbout(Vec2 p, Vec2 centre, float degrees) {
  float a = degrees * kPi / 180;
  float c = std::cos(a), s = std::sin(a);
  Vec2 d = p - centre;
  // y grows downwards, so a visually counter-clockwise turn lifts a point on the right.
  return {centre.x + d.x * c + d.y * s, centre.y - d.x * s + d.y * c};
}

std::vector<Vec2> radialFillOutline(float amount) {
  amount = std::clamp(amount, 0.f, 1.f);
  if (amount <= 0) return {};
  float end = amount * 2 * kPi;
  std::vector<Vec2> outline{{0.5f, 0.5f}, squareBorderPoint(0)};
  for (int corner = 0; corner < 4; ++corner) {
    float angle = (2 * float(corner) + 1) * kPi / 4;
    if (angle < end) outline.push_back(squareBorderPoint(angle));
  }
  outline.push_back(squareBorderPoint(end));
  return outline;
}

void appendQuad(Mesh& mesh, const Rect& rect, float degrees, const Rect& part) {
  int base = int(mesh.positions.size());
  float u0 = part.x, v0 = part.y, u1 = part.x + part.w, v1 = part.y + part.h;
  for (Vec2 uv : {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}})
    addVertex(mesh, toRect(rect, uv, degrees), uv);
  addTriangle(mesh, base, base + 1, base + 2);
  addTriangle(mesh, base, base + 2, base + 3);
}

void appendRadialFill(Mesh& mesh, const Rect& rect, float amount, float degrees) {
  std::vector<Vec2> outline = radialFillOutline(amount);
  if (outline.size() < 3) return;
  int base = int(mesh.positions.size());
  for (Vec2 uv : outline) addVertex(mesh, toRect(rect, uv, degrees), uv);
  for (int i = 1; i + 1 < int(outline.size()); ++i) addTriangle(mesh, base, base + i, base + i + 1);
}

void appendPolyline(Mesh& mesh, const std::vector<Vec2>& rawPoints, float width) {
  std::vector<Vec2> points = withoutRepeats(rawPoints);
  if (points.size() < 2 || width <= 0) return;
  float halfWidth = width / 2;
  std::vector<Bend> bends(points.size());
  for (size_t i = 1; i + 1 < points.size(); ++i)
    bends[i] = bendAt(points[i - 1], points[i], points[i + 1], halfWidth);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Vec2 a = points[i], b = points[i + 1];
    Vec2 n = perpendicular(normalized(b - a)) * halfWidth;
    Vec2 corners[4] = {a + n, b + n, b - n, a - n};
    // On the inner side of a bend both segments end on the same mitre point, so a
    // translucent line is not drawn twice there.
    if (bends[i].sharp) corners[bends[i].outerSide > 0 ? 3 : 0] = bends[i].innerPoint;
    if (bends[i + 1].sharp) corners[bends[i + 1].outerSide > 0 ? 2 : 1] = bends[i + 1].innerPoint;
    int base = int(mesh.positions.size());
    for (Vec2 v : corners) addVertex(mesh, v);
    addTriangle(mesh, base, base + 1, base + 2);
    addTriangle(mesh, base, base + 2, base + 3);
    // On a line a few pixels thin the notch at a bend does not show; its wedge would only cost.
    if (i > 0 && width >= kThinLine)
      appendRoundJoin(mesh, a, bends[i].sharp ? bends[i].innerPoint : a, normalized(a - points[i - 1]),
                      normalized(b - a), halfWidth);
  }
}

void appendSoftStroke(Mesh& mesh, const std::vector<Vec2>& rawPoints, float halfWidth, Color centre) {
  std::vector<Vec2> points = withoutRepeats(rawPoints);
  if (points.size() < 2 || halfWidth <= 0) return;
  const Color clear{centre.r, centre.g, centre.b, 0};
  std::vector<Bend> bends(points.size());
  for (size_t i = 1; i + 1 < points.size(); ++i)
    bends[i] = bendAt(points[i - 1], points[i], points[i + 1], halfWidth);
  const float half = kPi;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec2 a = points[i], b = points[i + 1];
    const Vec2 d = normalized(b - a), n = perpendicular(d) * halfWidth;
    Vec2 plusA = a + n, plusB = b + n, minusA = a - n, minusB = b - n;
    // On the inner side of a bend both segments end on the mitre point.
    if (bends[i].sharp) (bends[i].outerSide > 0 ? minusA : plusA) = bends[i].innerPoint;
    if (bends[i + 1].sharp) (bends[i + 1].outerSide > 0 ? minusB : plusB) = bends[i + 1].innerPoint;
    const int base = int(mesh.positions.size());
    addColored(mesh, a, centre);
    addColored(mesh, b, centre);
    addColored(mesh, plusB, clear);
    addColored(mesh, plusA, clear);
    addColored(mesh, minusB, clear);
    addColored(mesh, minusA, clear);
    addTriangle(mesh, base, base + 1, base + 2);
    addTriangle(mesh, base, base + 2, base + 3);
    addTriangle(mesh, base, base + 1, base + 4);
    addTriangle(mesh, base, base + 4, base + 5);
    if (i == 0) appendSoftFan(mesh, a, std::atan2(n.y, n.x), half, halfWidth, centre, clear);
    if (i + 2 == points.size())
      appendSoftFan(mesh, b, std::atan2(-n.y, -n.x), half, halfWidth, centre, clear);
    if (i == 0) continue;
    // The outer side of the bend at `a`: the sector between the two segments' edges.
    const Vec2 nIn = perpendicular(normalized(a - points[i - 1])), nOut = perpendicular(d);
    const float side = dot(nIn, d) > 0 ? -1.f : 1.f;
    const float a0 = std::atan2(side * nIn.y, side * nIn.x), a1 = std::atan2(side * nOut.y, side * nOut.x);
    const float delta = std::remainder(a1 - a0, 2 * kPi);
    if (std::fabs(delta) >= 0.02f) appendSoftFan(mesh, a, a0, delta, halfWidth, centre, clear);
  }
}

std::vector<Vec2> wavyPath(const std::vector<Vec2>& rawPoints, float amplitude, float step, float phase,
                           uint32_t seed) {
  std::vector<Vec2> points = withoutRepeats(rawPoints);
  if (points.size() < 2) return points;
  step = std::max(step, 1.f);
  // Two waves of their own lengths and speeds for each seed.
  const float k1 = 2 * kPi / (110 + 40 * hashToUnit(seed, 1, 0)),
              k2 = 2 * kPi / (42 + 12 * hashToUnit(seed, 2, 0));
  const float w1 = 9 + 3 * hashToUnit(seed, 3, 0), w2 = 14 + 4 * hashToUnit(seed, 4, 0);
  const float p1 = kPi * hashToUnit(seed, 5, 0), p2 = kPi * hashToUnit(seed, 6, 0);
  std::vector<Vec2> out{points.front()};
  float along = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec2 a = points[i], b = points[i + 1];
    const Vec2 n = perpendicular(normalized(b - a));
    const float length = Vec2::distance(a, b);
    const float ramp = std::max(1.f, std::min(36.f, length / 2));
    const int pieces = std::max(1, int(std::lround(length / step)));
    for (int j = 1; j < pieces; ++j) {
      const float t = float(j) / float(pieces), s = along + t * length;
      const float toCorner = std::min(t, 1 - t) * length / ramp;
      const float taper = toCorner >= 1 ? 1 : toCorner * toCorner * (3 - 2 * toCorner);
      const float wave =
          0.62f * std::sin(k1 * s - w1 * phase + p1) + 0.38f * std::sin(k2 * s + w2 * phase + p2);
      out.push_back(a + (b - a) * t + n * (amplitude * taper * wave));
    }
    out.push_back(b);
    along += length;
  }
  return out;
}

}  // namespace engine::sdl
