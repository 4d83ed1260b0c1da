// A whole scene of the engine (camera, canvas, anchored images and labels, a world-space
// line) drawn offscreen by the SDL backend: what lands on which pixels.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/button.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/headless/headless_host.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/line_renderer.h"
#include "platform/rect_transform.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sprites.h"
#include "tests/test_support.h"

using namespace engine;

namespace {
struct Px {
  int r, g, b;
};
// Pixels lie row by row from the top, each with red in its highest byte, then green, then blue;
// the lowest byte is not looked at. So 0x00FF00FF reads as {0, 255, 0}. Nothing checks x and y,
// which must lie inside the captured picture.
Px at(const std::vector<uint32_t>& pixels, int width, int x, int y) {
  uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
  return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)};
}
// Each channel may be off by up to 23, which leaves room for blending and rounding. The colours
// compared here stay apart: the background {20, 30, 60} is not near black, since its green is 30
// away.
bool near(Px a, Px b) {
  return std::abs(a.r - b.r) < 24 && std::abs(a.g - b.g) < 24 && std::abs(a.b - b.b) < 24;
}

// Passing one anchor as both corners pins the rectangle to a point of the parent, so it keeps its
// size instead of stretching. UI y runs upwards: anchor {0, 1} with pos {150, -150} and size 200
// covers 50 to 250 units in from the left and down from the top.
Object& rect(Engine& e, Object& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
  Object& o = e.createObject(name, &parent);
  o.addComponent<RectTransform>().set(anchor, anchor, pos, size);
  return o;
}

/// An offscreen window of 270 x 480 and a host the same size, with a camera and an empty
/// canvas to lay UI out in; `window` is null where no offscreen window opens.
struct OffscreenScene {
  // With no window the constructor stops before it makes the canvas, which stays null. A test must
  // therefore assert `window` before it calls ui(), which dereferences the canvas.
  OffscreenScene() {
    sdl::WindowOptions wo;
    wo.width = 270;
    wo.height = 480;
    wo.offscreen = true;
    window = sdl::SdlWindow::open(wo);
    if (!window) return;
    host.setScreen(window->width(), window->height());
    e.createObject("Main Camera").addComponent<Camera>().backgroundColor = Color::rgb(20, 30, 60);
    canvas = &e.createObject("Canvas");
    canvas->addComponent<RectTransform>();
    canvas->addComponent<Canvas>();
  }
  /// A UI rectangle on the canvas.
  Object& ui(const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    return rect(e, *canvas, name, anchor, pos, size);
  }
  // Members are built in this order and destroyed in reverse. The driver override must stand
  // before the constructor body opens the window, and it is undone after the window has closed.
  test_support::EnvOverride driver{"SDL_VIDEODRIVER", "offscreen"};
  std::unique_ptr<sdl::SdlWindow> window;
  HeadlessHost host;
  // Bound to the engine inside `host`, so `host` has to be declared above it.
  Engine& e = host.engine();
  Object* canvas = nullptr;
};
}  // namespace

TEST(SceneRenderTest, LabelsImagesAndALineLandWhereTheLayoutPutsThem) {
  OffscreenScene scene;
  ASSERT_NE(scene.window, nullptr);
  // Four equal pixels make a 2 x 2 picture, red in the highest byte as in readPixels(). It is
  // registered under the name that the green image's `sprite` uses.
  Sprites::addPixels("green", 2, 2, std::vector<uint32_t>(4, 0x00FF00FFu));
  // A red box in the top-left corner, a green picture in the bottom-right, a white label in the middle.
  scene.ui("red", {0, 1}, {150, -150}, {200, 200}).addComponent<Image>().color = Color::rgb(255, 0, 0);
  scene.ui("green", {1, 0}, {-150, 150}, {200, 200}).addComponent<Image>().sprite = "green";
  auto& label = scene.ui("label", {0.5f, 0.5f}, {0, 0}, {800, 200}).addComponent<Label>();
  label.text = "HELLO";
  // At a quarter scale this is 40 pixels, the height of the band that is searched for ink below.
  label.fontSize = 160;
  // A blue world-space line across the screen, 1.5 units below the centre.
  auto& line = scene.e.createObject("line").addComponent<LineRenderer>();
  // Ten world units fill the height of 480 pixels, so one unit is 48. The 270 pixels of width are
  // about 5.6 units, and a line of 6 runs past both sides; its width of 0.2 is nearly 10 pixels,
  // enough to sample its middle.
  line.positions = {{-3, -1.5f, 0}, {3, -1.5f, 0}};
  line.startWidth = line.endWidth = 0.2f;
  line.color = Color::rgb(0, 0, 255);
  scene.host.advance(0.04);

  DrawList list;
  scene.e.render(list);
  scene.window->draw(list);
  scene.window->present();
  std::vector<uint32_t> px = scene.window->readPixels();
  int w = scene.window->capturedWidth(), h = scene.window->capturedHeight();
  // The size comes from the capture itself, and this check has to hold before at() indexes the
  // pixels with it.
  ASSERT_EQ(size_t(w) * size_t(h), px.size());
  // 270 px wide on a 1080 reference: a quarter scale, so 150 UI units are 37.5 px.
  EXPECT_TRUE(near(at(px, w, 37, 37), {255, 0, 0}));
  EXPECT_TRUE(near(at(px, w, w - 37, h - 37), {0, 255, 0}));
  EXPECT_TRUE(near(at(px, w, w / 2, h / 2 + 72), {0, 0, 255}));  // 1.5 of 10 units below the centre
  // Row 150 at the middle column is clear of both boxes, of the label (rows 215 to 265) and of the
  // line (about row 312), so the camera's background must show.
  EXPECT_TRUE(near(at(px, w, w / 2, 150), {20, 30, 60}));
  // The exact glyph shapes depend on the font, so white pixels are counted instead of compared one
  // by one: more than 100 of the 180 x 40 searched. Each near() adds 0 or 1.
  int ink = 0;
  for (int y = h / 2 - 20; y < h / 2 + 20; ++y)
    for (int x = w / 2 - 90; x < w / 2 + 90; ++x) ink += near(at(px, w, x, y), {255, 255, 255});
  EXPECT_GT(ink, 100) << "the label's text is drawn in the middle";
}

TEST(SceneRenderTest, AWrappedLabelKeepsItsTextInsideItsRectangle) {
  OffscreenScene scene;
  ASSERT_NE(scene.window, nullptr);
  // 600 x 400 UI units at a quarter scale: 150 x 100 pixels about the centre.
  auto& label = scene.ui("message", {0.5f, 0.5f}, {0, 0}, {600, 400}).addComponent<Label>();
  label.text = "Join every pair of tiles before the clock runs out, and use hints when stuck";
  label.fontSize = 90;
  label.wordWrap = true;
  label.shrinkToFit = true;
  scene.host.advance(0.04);

  DrawList list;
  scene.e.render(list);
  // The label alone makes a command; the camera's background is not one. The checks on cmds[0]
  // rely on this.
  ASSERT_EQ(list.cmds.size(), 1u);
  EXPECT_TRUE(list.cmds[0].wordWrap && list.cmds[0].shrinkToFit);
  // The test leaves the label's smallest size at its default of 20, which must reach the command
  // as 5 pixels.
  EXPECT_NEAR(list.cmds[0].minFontSize, 20 * 0.25f, 0.01f) << "the smallest size is scaled like the size";
  scene.window->draw(list);
  scene.window->present();
  std::vector<uint32_t> px = scene.window->readPixels();
  int w = scene.window->capturedWidth(), h = scene.window->capturedHeight();
  int inside = 0, outside = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Whatever differs from the background counts as text, half-blended glyph edges included, so
      // faint spill outside the rectangle is caught too.
      if (near(at(px, w, x, y), {20, 30, 60})) continue;
      // The centre is (135, 240), so the rectangle spans x 60 to 210 and y 190 to 290, with one
      // pixel of tolerance on each side.
      bool in = x >= 60 - 1 && x <= 210 + 1 && y >= 190 - 1 && y <= 290 + 1;
      ++(in ? inside : outside);
    }
  // Without this, a label that drew nothing would pass the check for spill.
  EXPECT_GT(inside, 300);
  EXPECT_EQ(outside, 0);
}

TEST(SceneRenderTest, AResizedWindowShowsTheSceneScaledToFitUntilTheNextLoad) {
  HeadlessHost host;
  host.setScreen(400, 800);
  Engine& e = host.engine();
  int clicks = 0;
  Vec2 builtFor;
  // The builder runs again at each load of the scene, which is how `builtFor` can change at the
  // end. It captures the locals by reference, so they have to outlive the engine's use of it.
  e.addScene("Fit", [&](Engine& en) {
    builtFor = {float(en.device().screenWidth), float(en.device().screenHeight)};
    en.createObject("Main Camera").addComponent<Camera>();
    Object& canvas = en.createObject("Canvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<Canvas>();
    Object& box = rect(en, canvas, "box", {0, 1}, {100, -100}, {200, 200});
    box.addComponent<Image>().color = Color::rgb(255, 0, 0);
    box.addComponent<Button>().onClick = [&] { ++clicks; };
    auto& line = en.createObject("line").addComponent<LineRenderer>();
    line.positions = {{0, 0, 0}, {0, 1, 0}};
  });
  ASSERT_TRUE(e.loadSceneNow("Fit"));
  host.advance(0.04);
  // The rectangle and the point are copied out, because later draws are compared with them. The
  // image is command 0 and the line command 1.
  Rect before = host.draw().cmds[0].rect;
  Vec2 lineTop = host.lastDraw().cmds[1].points[1];

  // Twice as wide and as high as before, then half as high: the screen the scene was laid
  // out for stays, and the frame scales by the smaller factor, centred.
  host.device().pixelWidth = 1600;
  // The scale is the smaller of 1600 / 400 and 800 / 800, so 1, and the spare width is (1600 -
  // 400) / 2 = 600 on each side.
  host.device().pixelHeight = 800;
  host.advance(0.04);
  const DrawList& list = host.draw();
  EXPECT_EQ(list.width, 1600);
  EXPECT_EQ(list.height, 800);
  EXPECT_EQ(e.device().screenWidth, 400) << "the scene keeps its screen";
  Rect after = list.cmds[0].rect;
  EXPECT_NEAR(after.w, before.w, 0.5f) << "height fits exactly: scale 1";
  EXPECT_NEAR(after.x, before.x + 600, 0.5f) << "centred: 600 pixels of margin on each side";
  EXPECT_NEAR(after.y, before.y, 0.5f);
  EXPECT_NEAR(list.cmds[1].points[1].x, lineTop.x + 600, 0.5f) << "world objects move with the UI";
  EXPECT_NEAR(list.cmds[1].points[1].y, lineTop.y, 0.5f);
  EXPECT_TRUE(e.tap({after.x + after.w / 2, after.y + after.h / 2}));
  // The box's old middle now falls in the empty left margin. Taps have to go through the same
  // scale and offset as the drawing.
  EXPECT_FALSE(e.tap({before.x + before.w / 2, before.y + before.h / 2})) << "taps follow the drawing";
  EXPECT_EQ(clicks, 1);

  host.device().pixelWidth = 200;
  // Now the width limits: 200 / 400 gives a scale of 0.5, the scene is 400 pixels high, and (800 -
  // 400) / 2 = 200 are left above it.
  host.device().pixelHeight = 800;
  Rect half = host.draw().cmds[0].rect;
  EXPECT_NEAR(half.w, before.w / 2, 0.5f);
  EXPECT_NEAR(half.y, 200 + before.y / 2, 0.5f) << "letterboxed top and bottom";

  ASSERT_TRUE(e.loadSceneNow("Fit"));
  EXPECT_EQ(builtFor.x, 200);
  EXPECT_EQ(builtFor.y, 800) << "a new scene is laid out for the window it opens in";
}

TEST(SceneRenderTest, AFingerThatJustMissesReachesTheNearestButtonAboveWhatItHit) {
  HeadlessHost host;
  host.setScreen(400, 800);
  Engine& e = host.engine();
  std::string clicked;
  e.createObject("Main Camera").addComponent<Camera>();
  Object& canvas = e.createObject("Canvas");
  canvas.addComponent<RectTransform>();
  canvas.addComponent<Canvas>();
  // Handlers append the button's name rather than set it, so a tap that fired twice or reached two
  // buttons would show in the string.
  auto button = [&](const char* name, Vec2 anchor, Vec2 pos) {
    Object& b = rect(e, canvas, name, anchor, pos, {40, 40});
    b.addComponent<Image>();
    b.addComponent<Button>().onClick = [&clicked, name] { clicked += name; };
  };
  button("A", {0, 1}, {100, -100});
  button("B", {0, 0}, {100, 100});
  // A veil over the lower half, with a button of its own on it.
  Object& veil = e.createObject("veil", &canvas);
  // Two different anchors with no extra size stretch the veil over the lower half. Creation order
  // puts it above B and below C, and having no Button it blocks B without a click of its own.
  veil.addComponent<RectTransform>().set({0, 0}, {1, 0.5f}, {0, 0}, {0, 0});
  veil.addComponent<Image>();
  button("C", {0, 0}, {300, 100});
  const DrawList& list = host.draw();
  ASSERT_EQ(list.cmds.size(), 4u);
  const Rect a = list.cmds[0].rect, b = list.cmds[1].rect, c = list.cmds[3].rect;
  // Growing a side from w to 1.5w adds 0.25w at each edge, which is why a miss by 0.2w still
  // counts and one by 0.3w does not.
  const float target = a.w * 1.5f;  // a finger's target: a quarter of the button's side to spare
  // Taps at mid-height, `dx` to the left of the rectangle; a negative `dx` goes inside, and half
  // the width negated is the centre.
  auto tapNear = [&](Rect r, float dx, float minTarget) {
    clicked.clear();
    e.tap({r.x - dx, r.y + r.h / 2}, minTarget);
    return clicked;
  };
  EXPECT_EQ(tapNear(a, a.w * 0.2f, 0), "") << "a mouse click is exact";
  EXPECT_EQ(tapNear(a, a.w * 0.2f, target), "A");
  EXPECT_EQ(tapNear(a, a.w * 0.3f, target), "") << "beyond the grown target";
  EXPECT_EQ(tapNear(b, b.w * 0.2f, target), "") << "the veil lies over B";
  EXPECT_EQ(tapNear(c, c.w * 0.2f, target), "C");
  EXPECT_EQ(tapNear(c, -c.w * 0.5f, target), "C") << "a hit is still a hit";
}

TEST(SceneRenderTest, ACutPictureChangesTheFrameOnlyWhenItsEdgeMovesAWholePixel) {
  HeadlessHost host;
  host.setScreen(400, 400);
  Engine& e = host.engine();
  e.createObject("Main Camera").addComponent<Camera>();
  Object& canvas = e.createObject("Canvas");
  canvas.addComponent<RectTransform>();
  // With the reference equal to the screen one unit is one pixel, so the bar is 200 pixels wide
  // and an amount of 0.005 moves its edge by one.
  canvas.addComponent<Canvas>().setReferenceResolution({400, 400});
  auto& bar = rect(e, canvas, "bar", {0.5f, 0.5f}, {0, 0}, {200, 20}).addComponent<Image>();
  bar.fillMethod = FillMethod::Horizontal;
  host.advance(0.02);
  // Returns the list by value, so `half` keeps its contents while later frames are drawn.
  auto drawn = [&](float amount) {
    bar.fillAmount = amount;
    return host.draw();
  };
  ASSERT_NEAR(drawn(1).cmds.at(0).rect.w, 200, 0.01f);
  const DrawList half = drawn(0.5f);
  EXPECT_FLOAT_EQ(half.cmds.at(0).fillAmount, 0.5f);
  // The edge would lie at 100.24 pixels here and at 99.76 on the next line. Both become 100, so
  // the edge goes to the nearest pixel rather than always down.
  EXPECT_TRUE(drawn(0.5012f) == half) << "a quarter of a pixel further: the same frame";
  EXPECT_TRUE(drawn(0.4988f) == half);
  EXPECT_FALSE(drawn(0.505f) == half) << "a whole pixel further: a new frame";
  EXPECT_FLOAT_EQ(drawn(0.505f).cmds.at(0).fillAmount, 0.505f);
  bar.fillMethod = FillMethod::Radial360;
  EXPECT_FLOAT_EQ(drawn(0.5012f).cmds.at(0).fillAmount, 0.5012f) << "a round cut is left as it is";
}
