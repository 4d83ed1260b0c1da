// The triangle geometry behind the SDL renderer's fills, rotations and lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/sdl/draw_geometry.h"

namespace {

using namespace engine;
using namespace engine::sdl;

// Twice the signed area of the triangle o, a, b. The sign tells on which side of the line from o
// to a the point b lies: (0,0), (1,0), (0,1) gives 1, and swapping the last two gives -1.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Counts the triangles that hold `p`, of either winding: inside, the three signs never mix. A
// point on an edge counts as inside, so one on an edge shared by two triangles counts twice, and
// tests for single cover choose their points with that in mind.
int coverage(const Mesh& mesh, Vec2 p) {
  int count = 0;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Vec2 a = mesh.positions[size_t(mesh.indices[i])], b = mesh.positions[size_t(mesh.indices[i + 1])],
         c = mesh.positions[size_t(mesh.indices[i + 2])];
    float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    bool hasNeg = d1 < 0 || d2 < 0 || d3<0, hasPos = d1> 0 || d2 > 0 || d3 > 0;
    if (!(hasNeg && hasPos)) ++count;
  }
  return count;
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  // The clamp keeps the nearest point between the two ends, so past an end the distance is to that
  // end, as with a round cap.
  float t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.f, 1.f);
  return Vec2::distance(p, a + ab * t);
}

// A repeated point makes a segment without length, whose distance comes out as NaN. With `best` as
// the first argument, std::min then keeps `best`, so the order of the arguments matters.
float distanceToPath(Vec2 p, const std::vector<Vec2>& path) {
  float best = std::numeric_limits<float>::max();
  for (size_t i = 0; i + 1 < path.size(); ++i)
    best = std::min(best, distanceToSegment(p, path[i], path[i + 1]));
  return best;
}

// The shoelace sum. The modulo closes the outline from the last point to the first, and the
// absolute value makes the winding irrelevant.
float polygonArea(const std::vector<Vec2>& pts) {
  float twice = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2;
}

TEST(DrawGeometry, RotationIsCounterClockwiseOnAYDownScreen) {
  struct Case {
    Vec2 point;
    float degrees;
    Vec2 expected;
  };
  for (Case c : {Case{{1, 0}, 90, {0, -1}}, Case{{0, -1}, 90, {-1, 0}}, Case{{1, 0}, -90, {0, 1}},
                 Case{{1, 0}, 180, {-1, 0}}, Case{{3, 2}, 0, {3, 2}}}) {
    Vec2 r = rotateAbout(c.point, {0, 0}, c.degrees);
    EXPECT_NEAR(r.x, c.expected.x, 1e-5f) << c.degrees;
    EXPECT_NEAR(r.y, c.expected.y, 1e-5f) << c.degrees;
  }
  // The pivot is taken off and added back: the offset (1, 0) turns to (0, -1), which lands on (10,
  // 4).
  Vec2 r = rotateAbout({11, 5}, {10, 5}, 90);
  EXPECT_NEAR(r.x, 10, 1e-5f);
  EXPECT_NEAR(r.y, 4, 1e-5f);
}

TEST(DrawGeometry, RadialFillRunsClockwiseFromTwelveOClock) {
  struct Case {
    float amount;
    Vec2 end;
  };
  // The outline lives in a unit square with y down. An eighth of a turn from the top centre meets
  // the corner (1, 0), a quarter the middle of the right side; an amount of 2 ends like a full
  // turn.
  for (Case c : {Case{0.125f, {1, 0}}, Case{0.25f, {1, 0.5f}}, Case{0.375f, {1, 1}}, Case{0.5f, {0.5f, 1}},
                 Case{0.75f, {0, 0.5f}}, Case{1, {0.5f, 0}}, Case{2, {0.5f, 0}}}) {
    SCOPED_TRACE(c.amount);
    std::vector<Vec2> outline = radialFillOutline(c.amount);
    ASSERT_GE(outline.size(), 3u);
    EXPECT_EQ(outline[0], (Vec2{0.5f, 0.5f}));
    EXPECT_NEAR(outline[1].x, 0.5f, 1e-5f);
    EXPECT_NEAR(outline[1].y, 0, 1e-5f);
    EXPECT_NEAR(outline.back().x, c.end.x, 1e-5f);
    EXPECT_NEAR(outline.back().y, c.end.y, 1e-5f);
    // Starts at 1 because point 0 is the centre, the one point that is not on the border.
    for (size_t i = 1; i < outline.size(); ++i) {
      Vec2 p = outline[i];
      bool onBorder = std::fabs(p.x) < 1e-5f || std::fabs(p.x - 1) < 1e-5f || std::fabs(p.y) < 1e-5f ||
                      std::fabs(p.y - 1) < 1e-5f;
      EXPECT_TRUE(onBorder) << p.x << "," << p.y;
    }
    // At each eighth the pie is whole triangles of the square, so its area is the amount.
    EXPECT_NEAR(polygonArea(outline), std::min(c.amount, 1.f), 1e-4f);
  }
  EXPECT_TRUE(radialFillOutline(0).empty());
  EXPECT_TRUE(radialFillOutline(-1).empty());
}

TEST(DrawGeometry, QuadPartsKeepTheirTextureCoordinates) {
  Mesh mesh;
  // The part is the lower half, so the quad covers x 10 to 110 and y 40 to 60.
  appendQuad(mesh, {10, 20, 100, 40}, 0, {0, 0.5f, 1, 0.5f});
  ASSERT_EQ(mesh.triangleCount(), 2);
  EXPECT_EQ(coverage(mesh, {61.3f, 52.1f}), 1);
  EXPECT_EQ(coverage(mesh, {60, 30}), 0) << "the top half is cut away";
  // Ties each corner to its texture coordinate on the full rectangle: v = 0.5 must sit at y = 40.
  // A picture squeezed into the visible half would fail.
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    EXPECT_NEAR(mesh.positions[i].x, 10 + mesh.uvs[i].x * 100, 1e-4f);
    EXPECT_NEAR(mesh.positions[i].y, 20 + mesh.uvs[i].y * 40, 1e-4f);
    EXPECT_GE(mesh.uvs[i].y, 0.5f);
  }
}

struct StrokeCase {
  const char* name;
  std::vector<Vec2> path;
  float width;
  bool coveredOnce;  ///< no part of the stroke is drawn twice (matters for translucent lines)
};

TEST(DrawGeometry, ThickPolylinesCoverTheirStrokeWithoutGapsOrDoubleCover) {
  const std::vector<StrokeCase> cases = {
      {"straight", {{0, 0}, {100, 0}}, 10, true},
      {"right angle", {{0, 0}, {100, 0}, {100, 100}}, 12, true},
      {"left turn", {{0, 100}, {100, 100}, {100, 0}}, 12, true},
      {"shallow bend", {{0, 0}, {100, 0}, {200, 40}}, 10, true},
      {"sharp bend", {{0, 0}, {100, 0}, {10, 30}}, 8, true},
      {"link path", {{0, 0}, {0, 80}, {120, 80}, {120, 20}}, 10, true},
      {"zig-zag", {{0, 0}, {20, 6}, {40, -5}, {60, 7}, {80, 0}}, 5, true},
      {"hairpin", {{0, 0}, {100, 0}, {100, 4}, {0, 4}}, 10, false},
      {"repeated points", {{0, 0}, {0, 0}, {50, 0}, {50, 0}, {50, 50}}, 10, true},
  };
  for (const StrokeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh mesh;
    appendPolyline(mesh, c.path, c.width);
    float half = c.width / 2;
    // Uneven offsets and steps make samples rarely fall on whole coordinates, where shared edges
    // would be counted twice.
    for (float y = -40.37f; y <= 140; y += 1.31f)
      for (float x = -40.19f; x <= 240; x += 1.29f) {
        Vec2 p{x, y};
        // Ends are cut square, so only the stroke away from them is compared with a round brush.
        if (Vec2::distance(p, c.path.front()) < c.width || Vec2::distance(p, c.path.back()) < c.width)
          continue;
        float d = distanceToPath(p, c.path);
        // Skips a thin band at the rim. Corners still have to be round: at width 12 a pointed one
        // would reach about 8.5 from the path and a flat one would stop near 4.2, against a half
        // width of 6.
        if (std::fabs(d - half) < 0.6f) continue;
        int n = coverage(mesh, p);
        if (d > half) {
          ASSERT_EQ(n, 0) << "outside at " << x << "," << y;
        } else if (c.coveredOnce) {
          ASSERT_EQ(n, 1) << "inside at " << x << "," << y;
        } else {
          // The hairpin's two runs are 4 apart and 10 wide, so they overlap and only gaps can be
          // ruled out.
          ASSERT_GE(n, 1) << "inside at " << x << "," << y;
        }
      }
  }
}

TEST(DrawGeometry, DegenerateLinesMakeNothing) {
  Mesh mesh;
  appendPolyline(mesh, {}, 5);
  appendPolyline(mesh, {{3, 3}}, 5);
  appendPolyline(mesh, {{3, 3}, {3, 3}}, 5);
  appendPolyline(mesh, {{0, 0}, {10, 0}}, 0);
  // The four calls share one mesh, so a single count covers no points, one point, a repeated point
  // and zero width.
  EXPECT_EQ(mesh.triangleCount(), 0);
}

// The alpha the mesh's vertex colours give at `p` (from the one triangle that covers it).
std::optional<float> alphaAt(const Mesh& mesh, Vec2 p) {
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const size_t ia = size_t(mesh.indices[i]), ib = size_t(mesh.indices[i + 1]),
                 ic = size_t(mesh.indices[i + 2]);
    Vec2 a = mesh.positions[ia], b = mesh.positions[ib], c = mesh.positions[ic];
    const float area = cross(a, b, c);
    if (std::fabs(area) < 1e-6f) continue;
    // Each weight is the share of the area opposite its corner, so the three add up to 1. Dividing
    // by the signed area makes them positive inside for both windings; the flat triangles skipped
    // above would divide by almost zero.
    const float u = cross(b, c, p) / area, v = cross(c, a, p) / area, w = cross(a, b, p) / area;
    if (u < -1e-4f || v < -1e-4f || w < -1e-4f) continue;
    return u * mesh.colors[ia].a + v * mesh.colors[ib].a + w * mesh.colors[ic].a;
  }
  return std::nullopt;
}

TEST(DrawGeometry, SoftStrokesFadeWithTheDistanceFromThePathAndLightEveryPointOnce) {
  const std::vector<StrokeCase> cases = {
      {"straight", {{0, 0}, {100, 0}}, 24, true},
      {"right angle", {{0, 0}, {100, 0}, {100, 100}}, 30, true},
      {"left turn", {{0, 100}, {100, 100}, {100, 0}}, 30, true},
      {"link path", {{0, 0}, {0, 80}, {120, 80}, {120, 20}}, 20, true},
      {"gentle wave", {{0, 0}, {8, 1}, {16, 1.5f}, {24, 1}, {32, 0}, {40, -1}}, 6, true},
  };
  for (const StrokeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh mesh;
    const float half = c.width / 2;
    // Takes the radius, not the full width as appendPolyline does.
    appendSoftStroke(mesh, c.path, half, Color::white());
    ASSERT_EQ(mesh.colors.size(), mesh.positions.size());
    for (float y = -40.37f; y <= 140; y += 1.31f)
      for (float x = -40.19f; x <= 160; x += 1.29f) {
        const Vec2 p{x, y};
        const float d = distanceToPath(p, c.path);
        if (std::fabs(d - half) < 0.8f) continue;
        const int n = coverage(mesh, p);
        if (d > half) {
          ASSERT_EQ(n, 0) << "outside at " << x << "," << y;
          continue;
        }
        ASSERT_EQ(n, 1) << "inside at " << x << "," << y;
        // Round caps and corners: the light follows the distance, ends and bends included.
        auto alpha = alphaAt(mesh, p);
        ASSERT_TRUE(alpha);
        // Full light on the path and none at the rim: with a half width of 12, a point 3 away
        // should have an alpha of 0.75.
        ASSERT_NEAR(*alpha, 1 - d / half, 0.08f) << "at " << x << "," << y;
      }
  }
}

TEST(DrawGeometry, WavyPathsKeepTheirCornersAndWaveSmoothlyWithThePhase) {
  const std::vector<Vec2> path{{0, 0}, {300, 0}, {300, 200}};
  auto at = [&](float phase, uint32_t seed = 1) { return wavyPath(path, 8, 6, phase, seed); };
  const std::vector<Vec2> strand = at(0.4f);
  ASSERT_EQ(strand.front(), path.front());
  ASSERT_EQ(strand.back(), path.back());
  EXPECT_NE(std::find(strand.begin(), strand.end(), path[1]), strand.end()) << "the corner is kept";
  // The path is 300 + 200 long and is sampled about every 6 units, which gives some 84 points; the
  // slack of 3 allows for rounding on each leg.
  EXPECT_NEAR(float(strand.size()), 500 / 6.f + 1, 3);
  float biggest = 0;
  for (size_t i = 0; i < strand.size(); ++i) {
    const float d = distanceToPath(strand[i], path);
    EXPECT_LE(d, 8.001f);
    biggest = std::max(biggest, d);
    if (i > 0) {
      EXPECT_LT(Vec2::distance(strand[i], strand[i - 1]), 12.f) << "no jumps between points";
    }
  }
  // A strand that simply followed the path would pass the limits above, so some real swing is
  // required.
  EXPECT_GT(biggest, 2.f) << "it does wave";
  // Equal phase and seed must give exactly equal points; the wave may not depend on earlier calls.
  EXPECT_EQ(at(0.4f), strand);
  EXPECT_NE(at(0.45f), strand) << "the wave travels with the phase";
  EXPECT_NE(at(0.4f, 2), strand) << "another seed waves another way";
}

}  // namespace
