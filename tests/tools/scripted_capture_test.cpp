// Screenshots of the home screen and of a level, in portrait and landscape, taken the way
// `pairu --screenshot --script` takes them: what the layout put in the draw list must be
// what shows in the pixels, on the screen and clear of the board.
#include "tools/scripted_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/test_support.h"
#include "tools/game_setup.h"
#include "tools/qa_driver.h"

namespace {

using namespace PairuGame;
using engine::DrawCmd;
using engine::DrawKind;
using engine::Rect;

struct Rgb {
  int r, g, b;
};
Rgb rgbOf(uint32_t p) { return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)}; }
Rgb rgbOf(engine::Color c) { return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)}; }
bool near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

bool overlaps(const Rect& a, const Rect& b, float slack = 1) {
  return a.x + slack < b.x + b.w && b.x + slack < a.x + a.w && a.y + slack < b.y + b.h &&
         b.y + slack < a.y + a.h;
}
bool contains(const Rect& outer, const Rect& inner, float slack = 1) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.w <= outer.x + outer.w + slack && inner.y + inner.h <= outer.y + outer.h + slack;
}

/// Pixels inside `r` (clipped to the frame) whose colour is within `tolerance` of `c`.
int pixelsNear(const CapturedFrame& f, const Rect& r, Rgb c, int tolerance) {
  int n = 0;
  for (int y = std::max(0, int(r.y)); y < std::min(f.height, int(r.y + r.h)); ++y)
    for (int x = std::max(0, int(r.x)); x < std::min(f.width, int(r.x + r.w)); ++x)
      n += near(rgbOf(f.at(x, y)), c, tolerance);
  return n;
}

std::vector<const DrawCmd*> tilesOf(const CapturedFrame& f) {
  std::vector<const DrawCmd*> tiles;
  for (const DrawCmd& c : f.list.cmds)
    if (c.kind == DrawKind::Image && c.sprite.rfind("tile_", 0) == 0) tiles.push_back(&c);
  return tiles;
}

const DrawCmd* textCmd(const CapturedFrame& f, const std::string& text) {
  for (const DrawCmd& c : f.list.cmds)
    if (c.kind == DrawKind::Text && c.text == text) return &c;
  return nullptr;
}

/// A label is drawn where its command says: its own colour shows inside its rectangle.
void expectTextShows(const CapturedFrame& f, const DrawCmd& text) {
  Rect screen{0, 0, float(f.width), float(f.height)};
  EXPECT_TRUE(contains(screen, text.rect)) << "'" << text.text << "' is on the screen";
  EXPECT_GT(pixelsNear(f, text.rect, rgbOf(text.color), 40), 15)
      << "'" << text.text << "' shows in its rectangle";
}

class ScriptedCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

  /// Runs `script` with a `capture` line wherever a frame is wanted; keeps every frame.
  std::vector<CapturedFrame> run(const std::string& script) {
    ScriptedCapture capture(gameFontPath());
    std::vector<CapturedFrame> frames;
    capture.onCapture = [&](const CapturedFrame& f) { frames.push_back(f); };
    QaOptions options;
    options.extend = [&](QaRegistry& r) { capture.addCommand(r); };
    std::istringstream in(script);
    std::ostringstream out, err;
    EXPECT_EQ(runQaScript(in, options, out, err), 0) << err.str();
    return frames;
  }
};

struct Shape {
  const char* name;
  int width, height;
  const char* home;
};

TEST_F(ScriptedCaptureTest, HomeScreenShowsItsButtonsOnScreen) {
  for (Shape s : {Shape{"portrait", 540, 960, "HomeP"}, Shape{"landscape", 960, 540, "HomeL"}}) {
    SCOPED_TRACE(s.name);
    auto frames = run("screen " + std::to_string(s.width) + " " + std::to_string(s.height) + "\nscene " +
                      s.home + "\nadvance 1\ncapture\n");
    ASSERT_EQ(frames.size(), 1u);
    const CapturedFrame& f = frames[0];
    ASSERT_EQ(f.width, s.width);
    ASSERT_EQ(f.gameHeight, s.height);
    ASSERT_GT(f.height, s.height) << "the banner's strip lies below the game";
    for (const char* caption : {"CLASSIC", "ARCADE"}) {
      const DrawCmd* text = textCmd(f, caption);
      ASSERT_NE(text, nullptr) << caption;
      expectTextShows(f, *text);
    }
    Rect screen{0, 0, float(f.width), float(f.height)};
    for (const DrawCmd& c : f.list.cmds) {
      if (c.kind == DrawKind::Image && c.sprite.rfind("icon_", 0) == 0) {
        EXPECT_TRUE(contains(screen, c.rect)) << c.sprite << " is on the screen";
      }
    }
  }
}

TEST_F(ScriptedCaptureTest, LevelInPlayShowsTilesAndHudWhereTheLayoutPutsThem) {
  for (Shape s : {Shape{"portrait", 540, 960, ""}, Shape{"landscape", 960, 540, ""}}) {
    SCOPED_TRACE(s.name);
    auto frames = run("seed 5\nscreen " + std::to_string(s.width) + " " + std::to_string(s.height) +
                      "\nmode ClassicEasy\nscene PlayP\nadvance 6\ncapture\n"
                      "press MenuManager.PlayGame\nadvance 1\ncapture\n");
    ASSERT_EQ(frames.size(), 2u);

    // The start panel: its texts inside its box, and the box itself drawn light.
    const CapturedFrame& start = frames[0];
    const DrawCmd* box = nullptr;
    for (const DrawCmd& c : start.list.cmds)
      if (c.kind == DrawKind::Image && c.sprite == "panel") box = &c;
    ASSERT_NE(box, nullptr);
    const DrawCmd* play = textCmd(start, "PLAY");
    ASSERT_NE(play, nullptr);
    expectTextShows(start, *play);
    EXPECT_TRUE(contains(box->rect, play->rect));
    for (const DrawCmd& c : start.list.cmds) {
      // Whatever is drawn over the box belongs to the panel.
      if (c.kind == DrawKind::Text && &c > box) {
        EXPECT_TRUE(contains(box->rect, c.rect)) << c.text;
      }
    }
    Rgb middle = rgbOf(start.at(int(box->rect.x + box->rect.w * 0.1f), int(box->rect.y + box->rect.h / 2)));
    EXPECT_GT(middle.r + middle.g + middle.b, 600) << "the box is light";

    // In play: sixteen tiles on the screen, apart, each drawn; the HUD around them.
    const CapturedFrame& f = frames[1];
    Rect screen{0, 0, float(f.width), float(f.height)};
    std::vector<const DrawCmd*> tiles = tilesOf(f);
    ASSERT_EQ(tiles.size(), 16u);
    Rgb clear = rgbOf(f.list.clearColor);
    for (size_t i = 0; i < tiles.size(); ++i) {
      const Rect& r = tiles[i]->rect;
      EXPECT_TRUE(contains(screen, r)) << "tile " << i;
      Rect inner{r.x + r.w / 4, r.y + r.h / 4, r.w / 2, r.h / 2};
      EXPECT_LT(pixelsNear(f, inner, clear, 10), int(inner.w * inner.h / 2)) << "tile " << i << " is drawn";
      for (size_t j = i + 1; j < tiles.size(); ++j)
        EXPECT_FALSE(overlaps(r, tiles[j]->rect)) << "tiles " << i << " and " << j;
    }
    for (const char* label : {"Level 1", "000000000", "89"}) {
      const DrawCmd* text = textCmd(f, label);
      ASSERT_NE(text, nullptr) << label;
      expectTextShows(f, *text);
    }
    for (const DrawCmd& c : f.list.cmds) {
      if (c.kind != DrawKind::Text) continue;
      EXPECT_TRUE(contains(screen, c.rect)) << "'" << c.text << "' is on the screen";
      for (const DrawCmd* t : tiles)
        EXPECT_FALSE(overlaps(c.rect, t->rect)) << "'" << c.text << "' clear of the board";
    }
  }
}

TEST_F(ScriptedCaptureTest, AFreshSceneShowsOnceItHasStartedAsInTheWindow) {
  auto frames =
      run("screen 540 960\nseed 3\nmode ClassicEasy\nscene HomeP\nadvance 0.1\ncapture\n"
          "scene PlayP\ncapture\nadvance 0.02\ncapture\n");
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_NE(textCmd(frames[1], "CLASSIC"), nullptr) << "the play scene, not started, is not shown yet";
  EXPECT_EQ(textCmd(frames[1], "Level 1"), nullptr);
  EXPECT_NE(textCmd(frames[2], "Level 1"), nullptr);
  // From its first picture on, the star bar is empty (its fill is drawn zero wide or not at all).
  for (const DrawCmd& c : frames[2].list.cmds) {
    if (c.kind == DrawKind::Rect && c.color.r > 0.9f && c.color.g > 0.7f && c.color.b < 0.3f) {
      EXPECT_LT(c.rect.w, 1.f) << "a gold fill is drawn " << c.rect.w << " px wide";
    }
  }
}

// The shot's file name is data: a quote or a new line in it never becomes script text.
TEST_F(ScriptedCaptureTest, TheShotsFileNameIsNeverReadAsScript) {
  engine::test_support::TempDir dir;
  const std::string script = dir.file("home.qa");
  std::ofstream(script) << "screen 270 480\nscene HomeP\nadvance 0.5\n";
  const std::string png = dir.file("shot\"\ndump\nstore-int injected 1\n.png");
  std::ostringstream out, err;
  ASSERT_EQ(runScriptedScreenshot(script, png, QaOptions{}, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "") << "a dump ran from the file name";
  EXPECT_TRUE(std::filesystem::exists(png));
}

}  // namespace
