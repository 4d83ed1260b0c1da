// A whole scene of the engine (camera, canvas, anchored images and labels, a world-space
// line) drawn offscreen by the SDL backend: what lands on which pixels.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/headless/headless_host.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/line_renderer.h"
#include "platform/rect_transform.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sprites.h"

using namespace engine;

namespace {
struct Px {
  int r, g, b;
};
Px at(const std::vector<uint32_t>& pixels, int width, int x, int y) {
  uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
  return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)};
}
bool near(Px a, Px b) {
  return std::abs(a.r - b.r) < 24 && std::abs(a.g - b.g) < 24 && std::abs(a.b - b.b) < 24;
}

Object& rect(Engine& e, Object& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
  Object& o = e.createObject(name, &parent);
  o.addComponent<RectTransform>().set(anchor, anchor, pos, size);
  return o;
}
}  // namespace

TEST(SceneRenderTest, LabelsImagesAndALineLandWhereTheLayoutPutsThem) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  sdl::WindowOptions wo;
  wo.width = 270;
  wo.height = 480;
  wo.offscreen = true;
  auto window = sdl::SdlWindow::open(wo);
  ASSERT_NE(window, nullptr);
  HeadlessHost host;
  host.setScreen(window->width(), window->height());
  Engine& e = host.engine();
  Sprites::addPixels("green", 2, 2, std::vector<uint32_t>(4, 0x00FF00FFu));

  Object& cam = e.createObject("Main Camera");
  cam.addComponent<Camera>().backgroundColor = Color::rgb(20, 30, 60);
  Object& canvas = e.createObject("Canvas");
  canvas.addComponent<RectTransform>();
  canvas.addComponent<Canvas>();
  // A red box in the top-left corner, a green picture in the bottom-right, a white label in the middle.
  rect(e, canvas, "red", {0, 1}, {150, -150}, {200, 200}).addComponent<Image>().color = Color::rgb(255, 0, 0);
  rect(e, canvas, "green", {1, 0}, {-150, 150}, {200, 200}).addComponent<Image>().sprite = "green";
  auto& label = rect(e, canvas, "label", {0.5f, 0.5f}, {0, 0}, {800, 200}).addComponent<Label>();
  label.text = "HELLO";
  label.fontSize = 160;
  // A blue world-space line across the screen, 1.5 units below the centre.
  auto& line = e.createObject("line").addComponent<LineRenderer>();
  line.positions = {{-3, -1.5f, 0}, {3, -1.5f, 0}};
  line.startWidth = line.endWidth = 0.2f;
  line.color = Color::rgb(0, 0, 255);
  host.advance(0.04);

  DrawList list;
  e.render(list);
  window->draw(list);
  window->present();
  std::vector<uint32_t> px = window->readPixels();
  int w = window->capturedWidth(), h = window->capturedHeight();
  ASSERT_EQ(size_t(w) * size_t(h), px.size());
  // 270 px wide on a 1080 reference: a quarter scale, so 150 UI units are 37.5 px.
  EXPECT_TRUE(near(at(px, w, 37, 37), {255, 0, 0}));
  EXPECT_TRUE(near(at(px, w, w - 37, h - 37), {0, 255, 0}));
  EXPECT_TRUE(near(at(px, w, w / 2, h / 2 + 72), {0, 0, 255}));  // 1.5 of 10 units below the centre
  EXPECT_TRUE(near(at(px, w, w / 2, 150), {20, 30, 60}));
  int ink = 0;
  for (int y = h / 2 - 20; y < h / 2 + 20; ++y)
    for (int x = w / 2 - 90; x < w / 2 + 90; ++x) ink += near(at(px, w, x, y), {255, 255, 255});
  EXPECT_GT(ink, 100) << "the label's text is drawn in the middle";
}

TEST(SceneRenderTest, AWrappedLabelKeepsItsTextInsideItsRectangle) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  sdl::WindowOptions wo;
  wo.width = 270;
  wo.height = 480;
  wo.offscreen = true;
  auto window = sdl::SdlWindow::open(wo);
  ASSERT_NE(window, nullptr);
  HeadlessHost host;
  host.setScreen(window->width(), window->height());
  Engine& e = host.engine();
  e.createObject("Main Camera").addComponent<Camera>().backgroundColor = Color::rgb(20, 30, 60);
  Object& canvas = e.createObject("Canvas");
  canvas.addComponent<RectTransform>();
  canvas.addComponent<Canvas>();
  // 600 x 400 UI units at a quarter scale: 150 x 100 pixels about the centre.
  auto& label = rect(e, canvas, "message", {0.5f, 0.5f}, {0, 0}, {600, 400}).addComponent<Label>();
  label.text = "Join every pair of tiles before the clock runs out, and use hints when stuck";
  label.fontSize = 90;
  label.wordWrap = true;
  label.shrinkToFit = true;
  host.advance(0.04);

  DrawList list;
  e.render(list);
  ASSERT_EQ(list.cmds.size(), 1u);
  EXPECT_TRUE(list.cmds[0].wordWrap && list.cmds[0].shrinkToFit);
  EXPECT_NEAR(list.cmds[0].minFontSize, 20 * 0.25f, 0.01f) << "the smallest size is scaled like the size";
  window->draw(list);
  window->present();
  std::vector<uint32_t> px = window->readPixels();
  int w = window->capturedWidth(), h = window->capturedHeight();
  int inside = 0, outside = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (near(at(px, w, x, y), {20, 30, 60})) continue;
      bool in = x >= 60 - 1 && x <= 210 + 1 && y >= 190 - 1 && y <= 290 + 1;
      ++(in ? inside : outside);
    }
  EXPECT_GT(inside, 300);
  EXPECT_EQ(outside, 0);
}
