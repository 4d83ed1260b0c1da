// What a target that keeps its pixels draws again between two frames: only round what
// changed, even when a command is shown or gone among the others, and never a command that
// cannot be cut in part.
#include <gtest/gtest.h>

#include "platform/sdl/frame_damage.h"

namespace {

using namespace engine;
using namespace engine::sdl;

DrawCmd box(float x, float y, float w = 20, float h = 20) {
  DrawCmd c;
  c.kind = DrawKind::Rect;
  c.rect = {x, y, w, h};
  c.color = Color::white();
  return c;
}

DrawList listOf(std::vector<DrawCmd> cmds) {
  DrawList l;
  l.width = 1000, l.height = 1000;
  l.cmds = std::move(cmds);
  return l;
}

bool damaged(const Damage& d, int x, int y) {
  for (const PixelBox& b : d.boxes())
    if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) return true;
  return false;
}

auto plainShape = [](const DrawList& l, size_t i) { return shapeOf(l.cmds[i]); };
auto nothingElse = [](size_t) { return false; };

TEST(FrameDamage, ACommandShownAmongTheOthersDamagesOnlyItselfAndWhatChanged) {
  const DrawList before = listOf({box(0, 0), box(100, 100), box(200, 200), box(300, 300), box(900, 900)});
  const DrawList after =
      listOf({box(0, 0), box(500, 100), box(100, 100), box(200, 200), box(300, 300), box(905, 900)});
  const auto d = damageBetween(before, after, plainShape, nothingElse);
  ASSERT_TRUE(d);
  EXPECT_TRUE(damaged(*d, 510, 110)) << "the new one";
  EXPECT_TRUE(damaged(*d, 902, 910)) << "the moved one, where it was and where it is";
  for (int at : {110, 210, 310}) EXPECT_FALSE(damaged(*d, at, at)) << "untouched, though after the new one";
  // And gone again: the same, the other way round.
  const auto back = damageBetween(after, before, plainShape, nothingElse);
  ASSERT_TRUE(back);
  EXPECT_TRUE(damaged(*back, 510, 110));
  for (int at : {110, 210, 310}) EXPECT_FALSE(damaged(*back, at, at));
  // One shown and another gone further on: the lists are as long as before, yet what lies
  // between keeps its place.
  const DrawList swapped = listOf({box(0, 0), box(500, 100), box(100, 100), box(200, 200), box(300, 300)});
  const auto both = damageBetween(before, swapped, plainShape, nothingElse);
  ASSERT_TRUE(both);
  EXPECT_TRUE(damaged(*both, 510, 110) && damaged(*both, 910, 910)) << "the new one and the gone one";
  for (int at : {110, 210, 310}) EXPECT_FALSE(damaged(*both, at, at)) << "untouched between them";
}

TEST(FrameDamage, ABentStrokeOfLightDamagesAlongItsRunsNotTheBoxItSpans) {
  DrawCmd link;
  link.kind = DrawKind::Line;
  link.material = "glow";
  link.width = 10;
  link.color = Color::white();
  link.points = {{100, 100}, {100, 900}, {900, 900}};
  DrawCmd faded = link;
  faded.color.a = 0.5f;
  auto lightShape = [](const DrawList& l, size_t i) {
    CommandShape s = shapeOf(l.cmds[i]);
    s.cutExactly = true;  // as the software target draws light
    return s;
  };
  const auto d = damageBetween(listOf({link}), listOf({faded}), lightShape, nothingElse);
  ASSERT_TRUE(d) << "two runs, not most of the frame";
  EXPECT_TRUE(damaged(*d, 100, 500) && damaged(*d, 500, 900) && damaged(*d, 100, 900));
  EXPECT_FALSE(damaged(*d, 500, 500)) << "inside the bend";
}

TEST(FrameDamage, NoBoxCutsACommandThatMustBeDrawnWhole) {
  DrawCmd turned = box(400, 400, 100, 100);
  turned.rotation = 30;
  const DrawList before = listOf({turned, box(480, 300, 40, 300), box(300, 480, 300, 40)});
  DrawList after = before;
  after.cmds[1].color.a = 0.5f;  // a bar crossing the turned picture changes
  after.cmds[2].color.a = 0.5f;  // and another, crossing the first
  const auto d = damageBetween(before, after, plainShape, nothingElse);
  ASSERT_TRUE(d);
  const PixelBox reach = shapeOf(turned).reach;
  for (const PixelBox& b : d->boxes())
    if (b.overlaps(reach)) {
      EXPECT_TRUE(b.contains(reach)) << b.x0 << "," << b.y0 << " " << b.x1 << "," << b.y1;
    }
}

}  // namespace
