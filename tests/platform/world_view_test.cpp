// The camera's world view: world content drawn and tapped turned and zoomed, screen-space UI
// and every world coordinate left as they were.
#include "platform/world_view.h"

#include <gtest/gtest.h>

#include "platform/button.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/headless/headless_host.h"
#include "platform/image.h"
#include "platform/line_renderer.h"
#include "platform/rect_transform.h"
#include "platform/ui_pass.h"
#include "platform/upright.h"
#include "platform/world_content.h"

using namespace engine;

TEST(WorldView, QuarterTurnsAreExactAndUndoneByUnshow) {
  struct Case {
    int turns;
    Vec2 shownOfOneZero;  ///< where (1, 0) from the pivot is shown, zoom 1
  };
  for (Case c : {Case{0, {1, 0}}, Case{1, {0, 1}}, Case{2, {-1, 0}}, Case{3, {0, -1}}, Case{-1, {0, -1}}}) {
    WorldView v{{2, 3}, {-1, 5}, 1, c.turns};
    EXPECT_EQ(v.show({3, 3}), Vec2(-1, 5) + c.shownOfOneZero) << c.turns;
    EXPECT_EQ(v.turn({1, 0}), c.shownOfOneZero) << c.turns;
    EXPECT_EQ(v.unturn(c.shownOfOneZero), Vec2(1, 0)) << c.turns;
  }
  WorldView zoomed{{2, 3}, {-1, 5}, 2.5f, 1};
  const Vec2 p{0.75f, -4};
  const Vec2 back = zoomed.unshow(zoomed.show(p));
  EXPECT_FLOAT_EQ(back.x, p.x);
  EXPECT_FLOAT_EQ(back.y, p.y);
  EXPECT_TRUE(WorldView{}.identity());
  EXPECT_FALSE(zoomed.identity());
}

namespace {
Object& rect(Engine& e, Object& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
  Object& o = e.createObject(name, &parent);
  o.addComponent<RectTransform>().set(anchor, anchor, pos, size);
  return o;
}

void expectNear(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
}

const DrawCmd* drawn(const DrawList& list, Color color) {
  for (const DrawCmd& cmd : list.cmds)
    if (cmd.color == color) return &cmd;
  return nullptr;
}

/// A 1000 x 1000 screen (100 pixels per world unit, one UI unit per pixel): a HUD image, a
/// world-content part of the canvas with an upright piece that has a mark in its top-right
/// corner, and a world line outside the canvas.
struct TurnedScene {
  TurnedScene() {
    host.setScreen(1000, 1000);
    camera = &e.createObject("Main Camera").addComponent<Camera>();
    Object& canvas = e.createObject("Canvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<Canvas>().setReferenceResolution({1000, 1000});
    rect(e, canvas, "hud", {0, 1}, {50, -50}, {100, 100}).addComponent<Image>().color = kHud;
    Object& board = rect(e, canvas, "board", {0.5f, 0.5f}, {0, 0}, {1000, 1000});
    board.addComponent<WorldContent>();
    // The piece stands 200 px right of the centre: world (2, 0).
    Object& piece = rect(e, board, "piece", {0.5f, 0.5f}, {200, 0}, {100, 100});
    piece.addComponent<Upright>();
    piece.addComponent<Image>().color = kPiece;
    piece.addComponent<Button>().onClick = [this] { ++clicks; };
    rect(e, piece, "mark", {1, 1}, {-10, -10}, {20, 20}).addComponent<Image>().color = kMark;
    auto& line = e.createObject("line").addComponent<LineRenderer>();
    line.positions = {{0, 0, 0}, {1, 0, 0}};
    line.color = kLine;
    host.advance(0.02);
  }
  static constexpr Color kHud = Color::rgb(1, 0, 0), kPiece = Color::rgb(0, 1, 0),
                         kMark = Color::rgb(0, 0, 1), kLine = Color::rgb(1, 1, 0);
  HeadlessHost host;
  Engine& e = host.engine();
  Camera* camera = nullptr;
  int clicks = 0;
};
}  // namespace

TEST(WorldView, TurnedWorldContentIsDrawnAndTappedWhereItIsShownAndTheHudStays) {
  TurnedScene s;
  const DrawList before = s.host.draw();
  // A quarter turn counter-clockwise about the centre, twice the size.
  s.camera->worldView = {{0, 0}, {0, 0}, 2, 1};
  const DrawList& after = s.host.draw();

  const Rect hudBefore = drawn(before, TurnedScene::kHud)->rect,
             hudAfter = drawn(after, TurnedScene::kHud)->rect;
  expectNear(hudAfter.center(), hudBefore.center());
  EXPECT_EQ(hudAfter.w, hudBefore.w);
  // The piece at world (2, 0) is shown at (0, 4): 400 px above the centre, twice as large,
  // upright, with its mark still in its top-right corner.
  const DrawCmd* piece = drawn(after, TurnedScene::kPiece);
  expectNear(piece->rect.center(), {500, 100});
  EXPECT_NEAR(piece->rect.w, 200, 1e-3);
  EXPECT_EQ(piece->rotation, 0);
  expectNear(drawn(after, TurnedScene::kMark)->rect.center(), {580, 20});
  // The line, a path of the world, turns: from the centre straight up.
  const DrawCmd* line = drawn(after, TurnedScene::kLine);
  expectNear(line->points[0], {500, 500});
  expectNear(line->points[1], {500, 300});

  // Taps follow the picture, and no world position moved.
  EXPECT_FALSE(s.e.tap({700, 500}));
  EXPECT_TRUE(s.e.tap({500, 100}));
  EXPECT_EQ(s.clicks, 1);
  expectNear(s.e.find("piece")->position().xy(), {2, 0});
  expectNear(shownPoint(s.e, {2, 0}), {0, 4});
}
