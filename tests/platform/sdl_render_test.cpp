// Draws frames offscreen with the SDL backend and checks the pixels that come back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/text_cache.h"
#include "platform/sprites.h"
#include "tests/platform/draw_commands.h"
#include "tests/test_support.h"

namespace {

using namespace engine;
using namespace engine::test_support;
using engine::sdl::SdlWindow;
using engine::test_support::countContaining;
using engine::test_support::ErrorLog;

constexpr int kWidth = 270, kHeight = 480;
// The same colour as kBg, which inkIn compares against; the two have to change together.
const Color kBackground = Color::rgb(20, 30, 60);

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

// Pixels are packed with red in the top byte and alpha in the lowest: 0xFF0000FF is opaque red.
Rgba rgba(uint32_t p) { return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)}; }

// Compares channel by channel, limits included, and leaves alpha out.
bool near(Rgba a, Rgba b, int tolerance = 8) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

std::string show(Rgba c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

constexpr Rgba kBg{20, 30, 60, 255};
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255}, kMagenta{255, 0, 255, 255};

// A captured frame with its own pixels, stored row by row from the top, so frames from separate
// renders can be compared. at() does not check its range, while inkIn cuts its area to the frame.
struct Frame {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  Rgba at(int x, int y) const { return rgba(pixels[size_t(y) * size_t(width) + size_t(x)]); }
  /// Pixels in [x0, x1) x [y0, y1) that differ from the background.
  std::vector<Vec2> inkIn(int x0, int y0, int x1, int y1) const {
    // A pixel counts as ink once a channel is more than 24 off the background, so the faintest
    // smoothed edges are not counted.
    std::vector<Vec2> ink;
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(width, x1); ++x)
        if (!near(at(x, y), kBg, 24)) ink.push_back({float(x), float(y)});
    return ink;
  }
};

// Four quadrants: red top-left, green top-right, blue bottom-left, yellow bottom-right.
void addQuadrantSprite(const std::string& name) {
  std::vector<uint32_t> px(16);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      px[size_t(y * 4 + x)] =
          y < 2 ? (x < 2 ? 0xFF0000FFu : 0x00FF00FFu) : (x < 2 ? 0x0000FFFFu : 0xFFFF00FFu);
  Sprites::addPixels(name, 4, 4, std::move(px));
}

// Opens a new offscreen window for each test and clears the sprite registry before and after,
// because Sprites is shared by the whole process. Tests fill list_.cmds and call render(); the
// size and clear colour in list_ stay as set here.
class SdlRenderer : public ::testing::Test {
 protected:
  void SetUp() override {
    Sprites::clear();
    sdl::WindowOptions options;
    options.title = "render test";
    options.width = kWidth;
    options.height = kHeight;
    options.offscreen = true;
    options.fontPath = engine::Assets::path("fonts/game_font.ttf");
    window_ = SdlWindow::open(options);
    // A fatal failure in SetUp keeps the test body from running, so tests can use window_ without
    // checking it.
    ASSERT_TRUE(window_);
    list_.width = kWidth;
    list_.height = kHeight;
    list_.clearColor = kBackground;
  }
  void TearDown() override {
    window_.reset();
    Sprites::clear();
  }

  // Draws the list as it stands and reads back the result. Calling it again without touching list_
  // repeats the same commands as a new frame, which several tests rely on.
  Frame render() {
    window_->draw(list_);
    window_->present();
    return {window_->capturedWidth(), window_->capturedHeight(), window_->readPixels()};
  }

  std::unique_ptr<SdlWindow> window_;
  DrawList list_;
};

TEST_F(SdlRenderer, DrawsEachKindOfCommandWhereItWasAsked) {
  addQuadrantSprite("quads");
  // Rects are x, y, width and height: the first covers x 10 to 70, so x 80 below falls in the gap
  // before the second one at 100.
  list_.cmds = {rectCmd({10, 10, 60, 40}, Color::rgb(255, 0, 0)), rectCmd({100, 10, 40, 40}, {1, 1, 1, 0.5f}),
                imageCmd("quads", {10, 70, 80, 80}), textCmd("HELLO", {10, 170, 250, 60}, 32),
                lineCmd({{20, 300}, {250, 300}}, 10, Color::rgb(255, 255, 0))};
  Frame f = render();
  ASSERT_EQ(f.width, kWidth);
  ASSERT_EQ(f.height, kHeight);

  EXPECT_TRUE(near(f.at(40, 30), kRed)) << show(f.at(40, 30));
  EXPECT_TRUE(near(f.at(80, 30), kBg)) << "nothing spills right of the rect";
  // White at half alpha over the background gives about (137, 142, 157).
  EXPECT_TRUE(near(f.at(120, 30), {(20 + 255) / 2, (30 + 255) / 2, (60 + 255) / 2, 255}))
      << "half alpha blends";

  // The image is 80 wide from (10, 70), so each quadrant is 40 across and the four points are the
  // quadrants' centres.
  EXPECT_TRUE(near(f.at(30, 90), kRed)) << show(f.at(30, 90));
  EXPECT_TRUE(near(f.at(70, 90), kGreen)) << show(f.at(70, 90));
  EXPECT_TRUE(near(f.at(30, 130), kBlue)) << show(f.at(30, 130));
  EXPECT_TRUE(near(f.at(70, 130), kYellow)) << show(f.at(70, 130));

  EXPECT_GT(f.inkIn(10, 170, 260, 230).size(), 100u) << "the label shows";
  EXPECT_TRUE(f.inkIn(0, 235, kWidth, 290).empty()) << "the label stays in its rect";
  EXPECT_TRUE(f.inkIn(0, 155, kWidth, 168).empty());

  // Ten pixels around y 300 reach from 295 to 305: 296 and 304 lie just inside, 292 and 308 just
  // outside.
  for (int y : {296, 300, 304}) EXPECT_TRUE(near(f.at(135, y), kYellow)) << "line at y " << y;
  EXPECT_TRUE(near(f.at(135, 308), kBg)) << "the line is 10 pixels wide, no more";
  EXPECT_TRUE(near(f.at(135, 292), kBg));
}

TEST_F(SdlRenderer, RotatesRectsAndImagesCounterClockwise) {
  addQuadrantSprite("quads");
  // The square is centred on (135, 90). Turned by 45 degrees its corners lie 70.7 from the centre
  // along the axes, so 62 to the right is covered. The point 45 right and 45 up, inside the square
  // before the turn, is now outside, as 45 + 45 is more than 70.7.
  list_.cmds = {rectCmd({85, 40, 100, 100}, Color::white(), 45), imageCmd("quads", {85, 240, 100, 100})};
  list_.cmds.back().rotation = 90;
  Frame f = render();
  // A square turned 45 degrees reaches past its half width along the axes, not into its corners.
  EXPECT_TRUE(near(f.at(135 + 62, 90), kWhite));
  EXPECT_TRUE(near(f.at(135 + 45, 90 - 45), kBg));
  // A quarter turn counter-clockwise carries the top-left quadrant to the bottom left.
  EXPECT_TRUE(near(f.at(110, 315), kRed)) << show(f.at(110, 315));
  // The image is centred on (135, 290). The top-right quadrant's centre, 25 right and 25 up, moves
  // to 25 left and 25 up, which is (110, 265).
  EXPECT_TRUE(near(f.at(110, 265), kGreen)) << show(f.at(110, 265));
  EXPECT_TRUE(near(f.at(160, 315), kBlue)) << show(f.at(160, 315));
}

// A cut of the image with points that must show it and points that must show the background.
struct FillCase {
  const char* name;
  FillMethod method;
  float amount;
  std::vector<Vec2> covered;
  std::vector<Vec2> uncovered;
};

// The image is drawn at (35, 140) 200 x 200; its centre is (135, 240).
const Vec2 kTopRight{185, 190}, kBottomRight{185, 290}, kBottomLeft{85, 290}, kTopLeft{85, 190};

TEST_F(SdlRenderer, FillAmountCutsTheImage) {
  Sprites::addPixels("white", 2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu));
  // The radial fill starts at the top and runs clockwise, the horizontal one starts at the left
  // and the vertical one at the bottom. For the eighth, (200, 150) lies about 36 degrees from the
  // top and is covered, while (225, 200) lies about 66 degrees away and is not, the limit being
  // 45.
  const std::vector<FillCase> cases = {
      {"radial quarter", FillMethod::Radial360, 0.25f, {kTopRight}, {kBottomRight, kBottomLeft, kTopLeft}},
      {"radial half", FillMethod::Radial360, 0.5f, {kTopRight, kBottomRight}, {kBottomLeft, kTopLeft}},
      {"radial three quarters",
       FillMethod::Radial360,
       0.75f,
       {kTopRight, kBottomRight, kBottomLeft},
       {kTopLeft}},
      {"radial full", FillMethod::Radial360, 1, {kTopRight, kBottomRight, kBottomLeft, kTopLeft}, {}},
      {"radial none", FillMethod::Radial360, 0, {}, {kTopRight, kBottomRight, kBottomLeft, kTopLeft}},
      // An eighth ends on the top-right corner: the angle is taken in the square's own space.
      {"radial eighth", FillMethod::Radial360, 0.125f, {{150, 150}, {200, 150}}, {{225, 200}, {120, 150}}},
      {"horizontal half", FillMethod::Horizontal, 0.5f, {kTopLeft, kBottomLeft}, {kTopRight, kBottomRight}},
      {"vertical half", FillMethod::Vertical, 0.5f, {kBottomLeft, kBottomRight}, {kTopLeft, kTopRight}},
      {"none ignores amount", FillMethod::None, 0.1f, {kTopRight, kBottomRight, kBottomLeft, kTopLeft}, {}},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    DrawCmd cmd = imageCmd("white", {35, 140, 200, 200});
    cmd.fill = c.method;
    cmd.fillAmount = c.amount;
    list_.cmds = {cmd};
    Frame f = render();
    for (Vec2 p : c.covered) EXPECT_TRUE(near(f.at(int(p.x), int(p.y)), kWhite)) << p.x << "," << p.y;
    for (Vec2 p : c.uncovered) EXPECT_TRUE(near(f.at(int(p.x), int(p.y)), kBg)) << p.x << "," << p.y;
  }
}

TEST_F(SdlRenderer, TintAppliesToWholeAndCutImagesAlike) {
  Sprites::addPixels("white", 2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu));
  const Color green = Color::rgb(0, 255, 0);
  DrawCmd whole = imageCmd("white", {10, 10, 100, 100}, green);
  DrawCmd radial = imageCmd("white", {150, 10, 100, 100}, green);
  radial.fill = FillMethod::Radial360;
  // Just short of full, so the image still counts as cut. The missing wedge is under 4 degrees
  // wide beside the top, far from the point checked below the centre.
  radial.fillAmount = 0.99f;
  DrawCmd half = imageCmd("white", {10, 150, 100, 100}, {1, 1, 1, 0.5f});
  half.fill = FillMethod::Horizontal;
  // Covers x from 10 to 100; the point checked is at x 40.
  half.fillAmount = 0.9f;
  list_.cmds = {whole, radial, half};
  Frame f = render();
  EXPECT_TRUE(near(f.at(60, 60), kGreen)) << show(f.at(60, 60));
  EXPECT_TRUE(near(f.at(200, 80), kGreen)) << show(f.at(200, 80));
  EXPECT_TRUE(near(f.at(40, 200), {(20 + 255) / 2, (30 + 255) / 2, (60 + 255) / 2, 255}))
      << show(f.at(40, 200));
}

TEST_F(SdlRenderer, MissingSpritesShowMagentaAndAreLoggedOnce) {
  // Two ways to be missing: this name has a file that does not exist, the other was never
  // registered.
  Sprites::addFile("gone", "/nonexistent/pairu/gone.png");
  ErrorLog log;
  list_.cmds = {imageCmd("unregistered", {10, 10, 50, 50}), imageCmd("gone", {100, 10, 50, 50})};
  Frame first = render();
  // The second frame shows that the magenta stays and that the failed lookups are not logged
  // again.
  Frame second = render();
  EXPECT_TRUE(near(second.at(35, 35), kMagenta));
  EXPECT_TRUE(near(second.at(125, 35), kMagenta));
  EXPECT_EQ(countContaining(log.allLines(), "'unregistered'"), 1u);
  EXPECT_EQ(countContaining(log.allLines(), "/nonexistent/pairu/gone.png"), 1u);
}

TEST_F(SdlRenderer, LoadsPngAndSvgFilesLazily) {
  // The PNG is made by the backend itself: a frame saved and drawn again must come back.
  addQuadrantSprite("quads");
  // Fills the window, so the saved picture has the four colours in quadrants of 135 by 240.
  list_.cmds = {imageCmd("quads", {0, 0, float(kWidth), float(kHeight)})};
  Frame original = render();
  std::string dir = testing::TempDir() + "/pairu_sdl_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  std::string png = dir + "/pairu_sdl_roundtrip.png", svg = dir + "/pairu_sdl_square.svg";
  ASSERT_TRUE(window_->savePng(png));
  FILE* out = std::fopen(svg.c_str(), "w");
  ASSERT_TRUE(out);
  std::fputs(
      "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
      "<rect x='0' y='0' width='10' height='5' fill='#ff0000'/>"
      "<rect x='0' y='5' width='10' height='5' fill='#0000ff'/></svg>",
      out);
  std::fclose(out);
  Sprites::addFile("shot", png);
  Sprites::addFile("vector", svg);
  // The one texture is that of quads, although two files are registered by now.
  EXPECT_EQ(window_->renderer().stats().spriteTextures, 1u) << "files are not loaded before they are drawn";

  list_.cmds = {imageCmd("shot", {0, 0, float(kWidth), float(kHeight)})};
  Frame again = render();
  for (Vec2 p : {Vec2{60, 100}, Vec2{200, 100}, Vec2{60, 400}, Vec2{200, 400}})
    EXPECT_TRUE(near(again.at(int(p.x), int(p.y)), original.at(int(p.x), int(p.y)), 2)) << p.x << "," << p.y;

  // The same drawing at 100 and at 30 pixels. With quads and shot, its two renders bring the count
  // of textures to four.
  list_.cmds = {imageCmd("vector", {20, 20, 100, 100}), imageCmd("vector", {150, 20, 30, 30})};
  Frame vector = render();
  EXPECT_TRUE(near(vector.at(70, 40), kRed)) << show(vector.at(70, 40));
  EXPECT_TRUE(near(vector.at(70, 100), kBlue)) << show(vector.at(70, 100));
  EXPECT_TRUE(near(vector.at(165, 25), kRed)) << show(vector.at(165, 25));
  // The two sizes are rasterised apart, each near the size it is drawn at.
  EXPECT_EQ(window_->renderer().stats().spriteTextures, 4u);
  std::filesystem::remove_all(dir);
}

TEST_F(SdlRenderer, ASpriteRegisteredAgainDrawsItsNewPixels) {
  Sprites::addPixels("swap", 2, 2, std::vector<uint32_t>(4, 0xFF0000FFu));
  list_.cmds = {imageCmd("swap", {10, 10, 50, 50})};
  EXPECT_TRUE(near(render().at(35, 35), kRed));
  // Green and blue are new, then red and green come back, so pixels seen earlier must replace the
  // current ones just as new ones do.
  for (uint32_t color : {0x00FF00FFu, 0x0000FFFFu, 0xFF0000FFu, 0x00FF00FFu}) {
    Sprites::addPixels("swap", 2, 2, std::vector<uint32_t>(4, color));
    EXPECT_TRUE(near(render().at(35, 35), rgba(color))) << std::hex << color;
  }
}

// One alignment with the edges its ink should touch; centred text has neither edge checked and is
// tested by its middle.
struct AlignCase {
  TextAlign align;
  float expectedLeft;   ///< where the ink should start, or -1 when not checked
  float expectedRight;  ///< where the ink should end, or -1
};

TEST_F(SdlRenderer, AlignsTextInItsRect) {
  // Its left edge is 20, its right edge 250 and its centre (135, 140).
  const Rect box{20, 100, 230, 80};
  for (AlignCase c : {AlignCase{TextAlign::Left, 20, -1}, AlignCase{TextAlign::Right, -1, 250},
                      AlignCase{TextAlign::Center, -1, -1}}) {
    SCOPED_TRACE(int(c.align));
    list_.cmds = {textCmd("MMM", box, 40, c.align)};
    std::vector<Vec2> ink = render().inkIn(0, 0, kWidth, kHeight);
    ASSERT_FALSE(ink.empty());
    auto [minX, maxX] = std::minmax_element(ink.begin(), ink.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    auto [minY, maxY] = std::minmax_element(ink.begin(), ink.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; });
    if (c.expectedLeft >= 0) {
      // A glyph keeps a little space at its sides, so its ink need not start exactly at the edge.
      EXPECT_NEAR(minX->x, c.expectedLeft, 6);
    }
    if (c.expectedRight >= 0) {
      EXPECT_NEAR(maxX->x, c.expectedRight, 6);
    }
    if (c.align == TextAlign::Center) {
      EXPECT_NEAR((minX->x + maxX->x) / 2, box.x + box.w / 2, 3);
    }
    EXPECT_NEAR((minY->y + maxY->y) / 2, box.y + box.h / 2, 8) << "vertically centred";
  }
}

TEST_F(SdlRenderer, BreaksTextIntoLinesAndTintsIt) {
  list_.cmds = {textCmd("HI\nHI", {20, 100, 230, 200}, 40, TextAlign::Center, Color::rgb(255, 0, 0))};
  Frame f = render();
  std::vector<Vec2> ink = f.inkIn(0, 0, kWidth, kHeight);
  ASSERT_FALSE(ink.empty());
  // Marks the rows with ink, then counts a band wherever an inked row follows an empty one. Two
  // separate lines of text give two such starts; lines that touched would give one.
  std::vector<bool> rowHasInk(kHeight, false);
  for (Vec2 p : ink) rowHasInk[size_t(p.y)] = true;
  int bands = 0;
  for (int y = 1; y < kHeight; ++y)
    if (rowHasInk[size_t(y)] && !rowHasInk[size_t(y - 1)]) ++bands;
  EXPECT_EQ(bands, 2) << "two lines, one above the other";
  // Smoothed edges mix the text colour with the background, so the tint is judged by the reddest
  // ink pixel. The starting pixel can be any of the ink.
  Rgba strongest = f.at(int(ink[ink.size() / 2].x), int(ink[ink.size() / 2].y));
  for (Vec2 p : ink) {
    Rgba c = f.at(int(p.x), int(p.y));
    if (c.r > strongest.r) strongest = c;
  }
  EXPECT_TRUE(near(strongest, kRed, 12)) << show(strongest);
}

TEST_F(SdlRenderer, WrappedAndShrunkTextStaysInsideItsRect) {
  const std::string message =
      "Tap two tiles that a line with at most two turns can join before the clock runs out";
  const Rect box{30, 120, 210, 160};
  struct Case {
    const char* name;
    bool wrap, shrink;
  };
  for (Case c : {Case{"wrapped", true, false}, Case{"wrapped and shrunk", true, true},
                 Case{"shrunk to one line", false, true}}) {
    SCOPED_TRACE(c.name);
    // Starts at 40 when the text must end up on one line, so that it needs a lot of shrinking.
    DrawCmd cmd = textCmd(message, box, c.wrap ? 24 : 40);
    cmd.wordWrap = c.wrap;
    cmd.shrinkToFit = c.shrink;
    // Low enough not to stop the shrinking early: 83 characters in 210 pixels leave about 2.5
    // pixels for each.
    cmd.minFontSize = 4;
    list_.cmds = {cmd};
    Frame f = render();
    std::vector<Vec2> ink = f.inkIn(0, 0, kWidth, kHeight);
    // Also guards the loop below, which would pass on a frame with no ink.
    ASSERT_GT(ink.size(), 200u);
    for (Vec2 p : ink) {
      ASSERT_GE(p.x, box.x - 1) << p.x << "," << p.y;
      ASSERT_LE(p.x, box.x + box.w + 1) << p.x << "," << p.y;
      // Wrapping alone limits the width only; the lines may run on below the rect unless the text
      // may shrink as well.
      if (c.shrink) {
        ASSERT_GE(p.y, box.y - 1) << p.x << "," << p.y;
        ASSERT_LE(p.y, box.y + box.h + 1) << p.x << "," << p.y;
      }
    }
  }
  // Without either flag the same text runs past the rect, as a label always did.
  list_.cmds = {textCmd(message, box, 24)};
  // Ink more than two pixels left of the rect shows that the text overflowed.
  EXPECT_FALSE(render().inkIn(0, 0, int(box.x) - 2, kHeight).empty());
  EXPECT_GE(window_->renderer().stats().textLayouts, 3u);
}

TEST_F(SdlRenderer, OutlinedTextHasARimOfItsColourUnderTheGlyphs) {
  const Rect box{20, 150, 230, 100};
  DrawCmd plain = textCmd("+10", box, 64, TextAlign::Center, Color::rgb(255, 255, 0));
  list_.cmds = {plain};
  Frame without = render();
  // A copy that differs in its rim alone, so any change between the two frames comes from the rim.
  DrawCmd rimmed = plain;
  rimmed.outlineColor = Color::rgb(255, 0, 0);
  rimmed.outlineWidth = 4;
  list_.cmds = {rimmed};
  Frame with = render();
  int yellow = 0, red = 0, redBefore = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // near() adds one for each match. The red count without a rim has to be zero, or smoothed
      // yellow edges could pass for the rim.
      yellow += near(with.at(x, y), kYellow, 30);
      red += near(with.at(x, y), kRed, 30);
      redBefore += near(without.at(x, y), kRed, 30);
    }
  EXPECT_EQ(redBefore, 0);
  EXPECT_GT(red, 200) << "the rim shows round the glyphs";
  EXPECT_GT(yellow, 200) << "the glyphs stay on top of their rim";
  // The rim sits round the same glyphs: the ink grows by the rim on every side.
  auto bounds = [](const std::vector<Vec2>& ink) {
    // Starts from the first ink pixel, so the list must not be empty.
    Rect r{ink[0].x, ink[0].y, 0, 0};
    float x1 = r.x, y1 = r.y;
    for (Vec2 p : ink) {
      r.x = std::min(r.x, p.x), r.y = std::min(r.y, p.y);
      x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return Rect{r.x, r.y, x1 - r.x, y1 - r.y};
  };
  Rect a = bounds(without.inkIn(0, 0, kWidth, kHeight)), b = bounds(with.inkIn(0, 0, kWidth, kHeight));
  // A rim of 4 moves the left and top edges out by 4 and makes the width and height grow by 8,
  // four on each side.
  EXPECT_NEAR(b.x, a.x - 4, 1.5f);
  EXPECT_NEAR(b.w, a.w + 8, 2.5f);
  EXPECT_NEAR(b.y, a.y - 4, 1.5f);
  EXPECT_NEAR(b.h, a.h + 8, 2.5f);
}

// A call-out's rim is a share of its size, so as it pops in its look stays the same: it is
// rendered exactly when it appears and once it rests, and from a few larger renders in
// between, even where the size asked for is a fraction off the size rendered.
TEST_F(SdlRenderer, ARimmedLabelPoppingInIsRenderedAtAFewSizesOnly) {
  const float sizes[] = {26.2f, 38.4f, 49.3f, 57.4f, 62.4f, 66.4f, 69.3f, 70.2f, 70.4f,
                         69.4f, 68.3f, 67.4f, 65.4f, 64.3f, 64.3f, 64.3f, 64.3f, 64.3f};
  // One frame for each size. The last size comes five times in a row, long enough for the label to
  // count as resting.
  for (float size : sizes) {
    DrawCmd label = textCmd("AMAZING x20!", {10, 10, 700, 120}, size);
    label.outlineColor = Color::rgb(40, 22, 8);
    // The width follows the size, from about 1.8 pixels at 26.2 to about 4.9 at 70.4, so a cache
    // that took each width for a new look would never find the label again.
    label.outlineWidth = size * 0.07f;
    list_.cmds = {label};
    render();
  }
  // 26 as it appears; 42, 50, 60 and 72 on the way; 64 at rest.
  EXPECT_LE(window_->renderer().stats().fonts, 6u);
}

TEST_F(SdlRenderer, TextCacheStaysBoundedWhenLabelsChangeEveryFrame) {
  // 600 different texts at 80 sizes, from 30 to 109, more than the caches may hold, so old entries
  // have to make room.
  for (int i = 0; i < 600; ++i) {
    list_.cmds = {textCmd("score " + std::to_string(i), {10, 10, 250, 60}, 30 + float(i % 80))};
    render();
  }
  sdl::SdlRenderer::Stats stats = window_->renderer().stats();
  // At most 256 lines and 16 MiB of text are kept, and the fonts stay within the cache's default
  // limit.
  EXPECT_LE(stats.textLines, 256u);
  EXPECT_LE(stats.textBytes, size_t(16) << 20);
  EXPECT_LE(stats.fonts, sdl::TextCache::Limits{}.maxFonts);
  // Draws the last label, "score 599", once more.
  EXPECT_FALSE(render().inkIn(10, 10, 260, 70).empty()) << "still draws after evicting";
}

TEST_F(SdlRenderer, FallsBackToTheSystemFontWhenTheGameFontIsMissing) {
  window_.reset();
  // Listens from before the window opens, so the message is caught whether it comes on opening or
  // on the first draw.
  ErrorLog log;
  sdl::WindowOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.offscreen = true;
  options.fontPath = "/nonexistent/pairu/font.ttf";
  window_ = SdlWindow::open(options);
  ASSERT_TRUE(window_);
  list_.cmds = {textCmd("HELLO", {10, 100, 250, 60}, 32)};
  Frame f = render();
  // A second frame, to show that the missing font is reported once and not for each frame.
  render();
  EXPECT_EQ(countContaining(log.allLines(), "/nonexistent/pairu/font.ttf"), 1u);
  EXPECT_FALSE(f.inkIn(10, 100, 260, 160).empty());
}

TEST_F(SdlRenderer, BendsOfThickLinesAreFilled) {
  // Half the width is 6. The point (143, 97) is 4.2 from the bend, so a round join covers it, yet
  // it lies beyond the end of both straight runs; (160, 80) is about 28 away.
  list_.cmds = {lineCmd({{40, 100}, {140, 100}, {140, 200}}, 12, Color::white())};
  Frame f = render();
  EXPECT_TRUE(near(f.at(90, 100), kWhite));
  EXPECT_TRUE(near(f.at(140, 150), kWhite));
  // The outer corner of the bend is rounded over, not notched.
  EXPECT_TRUE(near(f.at(143, 97), kWhite)) << show(f.at(143, 97));
  EXPECT_TRUE(near(f.at(160, 80), kBg));
}

TEST_F(SdlRenderer, LightningWavesWithThePhaseAndKeepsToItsPath) {
  const std::vector<Vec2> path{{30, 100}, {240, 100}, {240, 400}};
  // Everything but the phase is fixed, so two bolts can differ through the phase alone.
  auto bolt = [&](float phase) {
    list_.cmds = {lineCmd(path, 8, Color::rgb(120, 200, 255), "lightning", phase)};
    return render();
  };
  Frame a = bolt(1.0f), same = bolt(1.0f), later = bolt(1.2f);
  // The same phase must give the same pixels although another frame was drawn in between, so the
  // shape may not depend on a clock or a frame count.
  EXPECT_EQ(a.pixels, same.pixels);
  EXPECT_NE(a.pixels, later.pixels);
  // The bolt waves, so on the path it is enough that the background is changed. The areas checked
  // for emptiness start at least 30 pixels away from the path.
  EXPECT_FALSE(near(a.at(135, 100), kBg)) << "the light runs along the path";
  EXPECT_FALSE(near(a.at(240, 250), kBg));
  EXPECT_TRUE(a.inkIn(30, 140, 200, 480).empty()) << "nothing far from the path";
  EXPECT_TRUE(a.inkIn(0, 0, kWidth, 70).empty());
}

TEST_F(SdlRenderer, GlowIsAddedLightWithRoundEndsAndOneLitCorner) {
  const std::vector<Vec2> path{{60, 100}, {200, 100}, {200, 300}};
  list_.cmds = {lineCmd(path, 10, Color::rgb(255, 200, 80), "glow")};
  Frame f = render();
  // The sum of the three channels, which rises as light is added.
  const auto brightness = [&](int x, int y) {
    const Rgba p = f.at(x, y);
    return p.r + p.g + p.b;
  };
  // As bright on the bend as along the straight runs, and rounded past the end.
  EXPECT_NEAR(brightness(200, 100), brightness(130, 100), 40);
  // Six pixels straight past the end must be brighter than twelve pixels to the side of it. A glow
  // cut off flat at the end would leave the first point dark.
  EXPECT_GT(brightness(54, 100), brightness(60, 112)) << "the cap is round";
  EXPECT_GT(brightness(130, 100), brightness(130, 108)) << "brightest on the path";
  EXPECT_TRUE(near(f.at(130, 140), kBg)) << "nothing far from the path";
}

}  // namespace
