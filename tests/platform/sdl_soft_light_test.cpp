// Strokes of light added to pixels: their light follows the distance from the path, ends
// and corners included, and no part of the path is lit twice.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/sdl/draw_geometry.h"
#include "platform/sdl/soft_light.h"

namespace {

using namespace engine;
using namespace engine::sdl;

constexpr int kSize = 200;
constexpr uint32_t kDark = 0xFF101010u;

struct Canvas {
  std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(kSize) * kSize, kDark);
  PixelView view() { return {pixels.data(), kSize, kSize, kSize}; }
  int red(int x, int y) const { return int(pixels[size_t(y) * kSize + size_t(x)] >> 16 & 255) - 0x10; }
};

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.f, 1.f);
  return Vec2::distance(p, a + ab * t);
}

float distanceToPath(Vec2 p, const std::vector<Vec2>& path) {
  float best = 1e9f;
  for (size_t i = 0; i + 1 < path.size(); ++i)
    best = std::min(best, distanceToSegment(p, path[i], path[i + 1]));
  return best;
}

TEST(SoftLight, FollowsTheDistanceFromThePathEverywhere) {
  struct Case {
    const char* name;
    std::vector<Vec2> path;
  };
  const std::vector<Case> cases = {
      {"straight", {{30, 100}, {170, 100}}},
      {"link with two corners", {{30, 40}, {30, 150}, {160, 150}, {160, 60}}},
      {"vertical first", {{100, 20}, {100, 180}}},
      {"slanted and bent", {{20, 20}, {90, 60}, {120, 170}}},
      {"gentle wave", {{20, 100}, {40, 104}, {60, 106}, {80, 104}, {100, 100}, {120, 96}, {140, 95}}},
  };
  const LightLayer layer[] = {{18, Color{1, 1, 1, 0.8f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas;
    addSoftLight(canvas.view(), c.path, layer);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const float d = distanceToPath({float(x) + 0.5f, float(y) + 0.5f}, c.path);
        const float expected = d >= 18 ? 0 : 255 * 0.8f * (1 - d / 18);
        // A pixel lit twice would show up to twice its light; the slack is for rounding and,
        // on the gentle wave, the slivers at its joints.
        ASSERT_NEAR(canvas.red(x, y), expected, 4.5f) << "at " << x << "," << y;
      }
  }
}

TEST(SoftLight, LayersAddUpAndChannelsSaturate) {
  Canvas canvas;
  const LightLayer layers[] = {{10, Color{1, 0.5f, 0, 1}}, {4, Color{1, 1, 1, 1}}};
  addSoftLight(canvas.view(), {{20, 50}, {180, 50}}, layers);
  const uint32_t centre = canvas.pixels[50 * kSize + 100];
  EXPECT_EQ(centre >> 24, 0xFFu) << "opacity is left alone";
  EXPECT_EQ(centre >> 16 & 255, 255u) << "red saturates instead of wrapping";
  EXPECT_EQ(canvas.pixels[80 * kSize + 100], kDark) << "nothing beyond the widest layer";
}

TEST(SoftLight, AClipCutsTheStrokeExactly) {
  // The same link drawn whole and drawn box by box (as a frame is drawn again in parts),
  // with boxes that cut its runs, its corners and its caps anywhere.
  const std::vector<Vec2> path = {{30.3f, 40.6f}, {30.3f, 150.2f}, {160.7f, 150.2f}, {160.7f, 60.1f}};
  const std::vector<Vec2> slanted = {{20, 20}, {90.5f, 60.25f}, {120, 170}};
  // A bolt's strand: many short segments, whole runs of them out of most boxes' reach.
  const std::vector<Vec2> strand = wavyPath(path, 12, 4, 0.3f, 1);
  const LightLayer layers[] = {{18, Color{1, 0.6f, 0.2f, 0.8f}}, {5, Color{1, 1, 1, 0.9f}}};
  const PixelBox boxes[] = {{0, 0, 37, 200},   {37, 0, 101, 143},   {37, 143, 101, 200},
                            {101, 0, 200, 97}, {101, 97, 163, 200}, {163, 97, 200, 200}};
  for (const auto* stroke : {&path, &slanted, &strand}) {
    Canvas whole, parts;
    addSoftLight(whole.view(), *stroke, layers);
    for (const PixelBox& box : boxes) addSoftLight(parts.view(), *stroke, layers, &box);
    ASSERT_EQ(parts.pixels, whole.pixels);
    Canvas one;
    const PixelBox inside{50, 120, 90, 170};
    addSoftLight(one.view(), *stroke, layers, &inside);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const bool in = x >= 50 && x < 90 && y >= 120 && y < 170;
        const size_t k = size_t(y) * kSize + size_t(x);
        ASSERT_EQ(one.pixels[k], in ? whole.pixels[k] : kDark) << "at " << x << "," << y;
      }
  }
}

TEST(SoftLight, NothingToDrawLeavesThePixels) {
  Canvas canvas;
  const LightLayer layer[] = {{10, Color::white()}};
  addSoftLight(canvas.view(), {}, layer);
  addSoftLight(canvas.view(), {{50, 50}, {50, 50}}, layer);
  addSoftLight(canvas.view(), {{-500, -500}, {-400, -500}}, layer);
  const LightLayer none[] = {{10, Color{1, 1, 1, 0}}};
  addSoftLight(canvas.view(), {{20, 20}, {180, 20}}, none);
  for (uint32_t p : canvas.pixels) ASSERT_EQ(p, kDark);
}

}  // namespace
