// Offscreen, a picture drawn again and again at one size goes through the software blitter
// (copies at the drawn size, run-length encoded, merged, hidden when covered) instead of the
// renderer: the frames must look the same either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/random.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sprites.h"
#include "tests/platform/draw_commands.h"

namespace {

using namespace engine;
using namespace engine::test_support;

constexpr int kW = 200, kH = 200;

void solid(const std::string& name, uint32_t rgba) {
  Sprites::addPixels(name, 4, 4, std::vector<uint32_t>(16, rgba));
}

std::unique_ptr<sdl::SdlWindow> offscreenWindow() {
  sdl::WindowOptions o;
  o.width = kW;
  o.height = kH;
  o.offscreen = true;
  return sdl::SdlWindow::open(o);
}

struct Case {
  const char* name;
  std::vector<DrawCmd> cmds;
  int allowedMismatches = 0;  ///< pixels whose colour may differ (edges of a radial cut)
};

int channelDiff(uint32_t a, uint32_t b) {
  int d = 0;
  for (int s : {24, 16, 8}) d = std::max(d, std::abs(int((a >> s) & 255) - int((b >> s) & 255)));
  return d;
}

TEST(SoftwareBlitter, SteadyPicturesLookAsTheRendererDrewThem) {
  Sprites::clear();
  solid("red", 0xFF0000FFu);
  solid("white", 0xFFFFFFFFu);
  solid("veil", 0x20406080u);  // translucent, like an empty-cell marker
  solid("glass", 0x00FF0080u);
  DrawCmd faded = imageCmd("white", {20, 20, 60, 60}, Color{0.2f, 0.8f, 0.4f, 0.5f});
  DrawCmd half = imageCmd("red", {100, 20, 80, 40});
  half.fill = FillMethod::Horizontal;
  half.fillAmount = 0.5f;
  DrawCmd low = imageCmd("red", {100, 100, 80, 80});
  low.fill = FillMethod::Vertical;
  low.fillAmount = 0.3f;
  DrawCmd pie = imageCmd("white", {20, 100, 70, 70}, Color::rgb(255, 200, 0));
  pie.fill = FillMethod::Radial360;
  pie.fillAmount = 0.6f;
  const std::vector<Case> cases = {
      {"whole and tinted", {imageCmd("white", {30, 30, 90, 70}, Color::rgb(40, 200, 90))}},
      {"faded, cut across and cut upwards", {faded, half, low}},
      {"cut round", {pie}, 70 * 4},
      {"a marker under an opaque tile",
       {imageCmd("veil", {40, 40, 80, 80}), imageCmd("red", {40, 40, 80, 80})}},
      {"a marker half under a tile", {imageCmd("veil", {40, 40, 80, 80}), imageCmd("red", {80, 40, 80, 80})}},
      {"a face over its box", {imageCmd("red", {50, 50, 100, 100}), imageCmd("glass", {70, 70, 60, 60})}},
  };
  auto window = offscreenWindow();
  ASSERT_TRUE(window);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->renderer().clearCaches();
    DrawList list;
    list.width = kW;
    list.height = kH;
    list.clearColor = Color::rgb(20, 30, 60);
    list.cmds = c.cmds;
    std::vector<std::vector<uint32_t>> frames;
    // The first frame goes through the renderer; a copy is made on the second; the third
    // and later are blitted.
    for (int i = 0; i < 4; ++i) {
      window->draw(list);
      window->present();
      frames.push_back(window->readPixels());
    }
    ASSERT_EQ(frames[0].size(), size_t(kW * kH));
    int mismatches = 0, worst = 0;
    for (size_t i = 0; i < frames[0].size(); ++i) {
      int d = channelDiff(frames[0][i], frames[2][i]);
      worst = std::max(worst, d);
      mismatches += d > 4;
    }
    EXPECT_LE(mismatches, c.allowedMismatches) << "worst channel difference " << worst;
    EXPECT_TRUE(frames[2] == frames[3]) << "steady once blitted";
  }
  Sprites::clear();
}

// More pictures at more sizes than the copy cache holds: copies made while a frame is drawn
// must not push out the copies that frame has already placed.
TEST(SoftwareBlitter, AFrameThatOverflowsTheCopyCacheStillDrawsWhatItPlaced) {
  Sprites::clear();
  solid("red", 0xFF0000FFu);
  solid("white", 0xFFFFFFFFu);
  DrawList list;
  list.width = kW;
  list.height = kH;
  for (int i = 0; i < 900; ++i)
    list.cmds.push_back(
        imageCmd("white", {float(i % 20) * 9, float(i / 20 % 20) * 9, float(5 + i % 37), float(5 + i / 37)}));
  list.cmds.push_back(imageCmd("red", {150, 150, 40, 40}));
  auto window = offscreenWindow();
  ASSERT_TRUE(window);
  std::vector<uint32_t> last;
  for (int frame = 0; frame < 6; ++frame) {
    window->draw(list);
    window->present();
    last = window->readPixels();
  }
  ASSERT_EQ(last.size(), size_t(kW * kH));
  EXPECT_EQ(last[size_t(170 * kW + 170)], 0xFF0000FFu) << "the picture drawn last is there";
  Sprites::clear();
}

// A picture resized once is tinted anew for each tint it is drawn in; once the sprite is
// registered again, its copies in every tint come from the new pixels.
TEST(SoftwareBlitter, ASpriteRegisteredAgainIsCopiedFromItsNewPixelsInAnyTint) {
  Sprites::clear();
  auto window = offscreenWindow();
  ASSERT_TRUE(window);
  DrawList list = DrawList{kW, kH, Color::black(), {}};
  auto centreAfterFrames = [&](Color tint) {
    list.cmds = {imageCmd("swap", {40, 40, 80, 80}, tint)};
    for (int frame = 0; frame < 8; ++frame) window->draw(list);
    window->present();
    return window->readPixels()[size_t(80 * kW + 80)];
  };
  solid("swap", 0xFF0000FFu);
  EXPECT_EQ(centreAfterFrames(Color::rgb(255, 255, 0)), 0xFF0000FFu);
  EXPECT_EQ(centreAfterFrames(Color::rgb(255, 0, 255)), 0xFF0000FFu);
  solid("swap", 0x0000FFFFu);
  EXPECT_EQ(centreAfterFrames(Color::rgb(0, 255, 255)), 0x0000FFFFu);
  Sprites::clear();
}

/// Two offscreen windows, one kept from frame to frame and one drawn whole every frame.
struct KeptAndWhole {
  KeptAndWhole() {
    kept = offscreenWindow();
    whole = offscreenWindow();
  }
  /// Pixels of the kept window that differ from the whole redraw of `list`.
  size_t differing(const DrawList& list) {
    kept->draw(list);
    kept->present();
    whole->renderer().forgetFrame();
    whole->draw(list);
    whole->present();
    const auto a = kept->readPixels(), b = whole->readPixels();
    size_t n = a.size() == b.size() ? 0 : a.size() + b.size();
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
    return n;
  }
  std::unique_ptr<sdl::SdlWindow> kept, whole;
};

DrawList emptyFrame() {
  DrawList list;
  list.width = kW;
  list.height = kH;
  list.clearColor = Color::rgb(20, 30, 60);
  return list;
}

// Frame after frame a few things move, change, come and go; a target that keeps its pixels
// and has only the changed part drawn again must show exactly what a whole redraw shows.
TEST(SoftwareBlitter, DrawingOnlyWhatChangedGivesTheFramesAWholeRedrawGives) {
  Sprites::clear();
  solid("red", 0xFF0000FFu);
  solid("white", 0xFFFFFFFFu);
  solid("veil", 0x20406080u);
  Sprites::addPixels("dots", 2, 2, {0xFF0000FFu, 0x00FF0080u, 0x0000FF40u, 0xFFFFFF00u});
  const char* sprites[] = {"red", "white", "veil", "dots"};
  Random::seed(23);
  auto any = [](int n) { return Random::range(0, n); };
  auto anyCommand = [&] {
    const Rect r{float(any(180)) + 0.25f * float(any(4)), float(any(180)), float(10 + any(60)),
                 float(10 + any(60))};
    const Color tint = Color::rgb(80 + any(176), 80 + any(176), 80 + any(176), any(3) == 0 ? 120 : 255);
    switch (any(9)) {
      case 0: return rectCmd(r, tint, any(3) == 0 ? float(any(90)) : 0);
      case 1: return textCmd(std::to_string(any(100000)), r, float(12 + any(20)), TextAlign(any(3)), tint);
      case 2: {
        DrawCmd line = lineCmd({{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}}, float(2 + any(6)),
                               tint, any(2) ? "glow" : "lightning", float(any(100)) / 10);
        return line;
      }
      default: {
        DrawCmd img = imageCmd(sprites[any(4)], r, tint);
        if (any(4) == 0) img.fill = FillMethod(1 + any(3)), img.fillAmount = float(any(100)) / 100;
        if (any(6) == 0) img.rotation = float(any(180));
        return img;
      }
    }
  };
  DrawList list = emptyFrame();
  for (int i = 0; i < 40; ++i) list.cmds.push_back(anyCommand());
  KeptAndWhole targets;
  ASSERT_TRUE(targets.kept && targets.whole);
  for (int frame = 0; frame < 120; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    // Most frames change little (a picture steps on, a label counts); now and then a lot.
    const int changes = frame % 25 == 0 ? 20 : 1 + any(3);
    for (int k = 0; k < changes; ++k) {
      const size_t at = size_t(any(int(list.cmds.size())));
      switch (any(4)) {
        case 0: list.cmds[at].rect.x += float(any(7) - 3); break;
        case 1: list.cmds[at] = anyCommand(); break;
        case 2: list.cmds.insert(list.cmds.begin() + long(at), anyCommand()); break;
        default:
          if (list.cmds.size() > 10) list.cmds.erase(list.cmds.begin() + long(at));
          break;
      }
    }
    ASSERT_EQ(targets.differing(list), 0u) << "pixels that differ from a whole redraw";
  }
  Sprites::clear();
}

// A link's segments are lit as one path, which no clip cuts: when something changes at one
// end only, the light along the far segment must not be added a second time (the segments
// meet, so the part drawn again grows along the whole path).
TEST(SoftwareBlitter, ALinkChangedAtOneEndIsLitOnce) {
  DrawList list = emptyFrame();
  list.cmds.push_back(lineCmd({{20, 20}, {20, 180}}, 6, Color::rgb(255, 200, 80), "glow"));
  list.cmds.push_back(lineCmd({{20, 180}, {180, 180}}, 6, Color::rgb(255, 200, 80), "glow"));
  list.cmds.push_back(rectCmd({10, 10, 8, 8}, Color::rgb(200, 40, 40)));
  KeptAndWhole targets;
  ASSERT_TRUE(targets.kept && targets.whole);
  for (int frame = 0; frame < 4; ++frame) {
    list.cmds.back().rect.x = float(10 + frame);
    EXPECT_EQ(targets.differing(list), 0u) << "frame " << frame;
  }
}

}  // namespace

// A label that pops in is drawn scaled from a larger render while its size moves, and
// rendered at its size once the size rests; the frame in which it switches must draw it
// again even though the label itself did not change, and a bar passing over part of it
// (so that it is drawn in pieces) must not show where the pieces meet.
TEST(SoftwareBlitter, ALabelThatComesToRestIsDrawnAgainAtItsOwnSize) {
  KeptAndWhole targets;
  ASSERT_TRUE(targets.kept && targets.whole);
  DrawCmd label = textCmd("+60", {40, 60, 120, 60}, 30, TextAlign::Center, Color::rgb(255, 220, 60));
  label.outlineColor = Color::rgb(90, 30, 0);
  label.outlineWidth = 3;
  const float sizes[] = {30, 34, 38, 43, 41, 40, 40, 40, 40, 40, 40};
  for (size_t frame = 0; frame < std::size(sizes); ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    DrawList list = emptyFrame();
    label.fontSize = sizes[frame];
    list.cmds = {label, rectCmd({float(20 + 12 * frame), 80, 6, 30}, Color::rgb(40, 160, 90))};
    ASSERT_EQ(targets.differing(list), 0u) << "pixels that differ from a whole redraw";
  }
}
