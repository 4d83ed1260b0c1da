// The UI layout is redone only when something it depends on changed. After every kind of
// change the layout must stand exactly where a layout pass from scratch would put it; a
// change the engine failed to notice shows as a rectangle the forced pass moves. The draw
// pass, which keeps the tree's live pictures between changes, draws them all in tree order.
#include "platform/ui_pass.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/grid_layout.h"
#include "platform/headless/headless_host.h"
#include "platform/image.h"
#include "platform/rect_transform.h"

using namespace engine;

namespace {

struct Placement {
  std::string name;
  Vec3 position;
  Vec3 centre;  ///< of its rectangle, which a pivot moves off the position
  Vec2 size;
  bool operator==(const Placement&) const = default;
};

void PrintTo(const Placement& p, std::ostream* os) {
  *os << p.name << " at " << p.position.x << "," << p.position.y << " size " << p.size.x << "x" << p.size.y;
}

struct UiLayoutTest : ::testing::Test {
  HeadlessHost host;
  Engine& e = host.engine();
  Object* canvas = nullptr;
  Object *panel = nullptr, *strip = nullptr, *corner = nullptr, *grid = nullptr, *camera = nullptr;
  std::vector<Object*> cells;

  Object& rect(const std::string& name, Object& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos, Vec2 size) {
    Object& o = e.createObject(name, &parent);
    o.addComponent<RectTransform>().set(anchorMin, anchorMax, pos, size);
    o.addComponent<Image>().sprite = name;  // named, so that its draw command tells it apart
    return o;
  }

  void SetUp() override {
    host.setScreen(540, 960);
    camera = &e.createObject("Main Camera");
    camera->addComponent<Camera>();
    canvas = &e.createObject("Canvas");
    canvas->addComponent<RectTransform>();
    canvas->addComponent<Canvas>();
    panel = &rect("panel", *canvas, {0.1f, 0.1f}, {0.9f, 0.6f}, {0, 0}, {0, 0});
    strip = &rect("strip", *panel, {0, 1}, {1, 1}, {0, -40}, {-20, 80});
    corner = &rect("corner", *strip, {1, 0}, {1, 0}, {-30, 30}, {50, 50});
    grid = &rect("grid", *canvas, {0.5f, 0.8f}, {0.5f, 0.8f}, {0, 0}, {600, 300});
    auto& g = grid->addComponent<GridLayout>();
    g.setCellSize({100, 100});
    g.setConstraintCount(4);
    for (int i = 0; i < 7; ++i)
      cells.push_back(&rect("cell" + std::to_string(i), *grid, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}));
    host.advance(0.04);
  }

  std::vector<Placement> placements() {
    std::vector<Placement> out;
    std::function<void(Object&)> walk = [&](Object& o) {
      if (auto* rt = o.builtin<RectTransform>()) {
        const Rect r = rt->rect();
        out.push_back(
            {o.name(), o.position(), o.localToWorld({r.x + r.w / 2, r.y + r.h / 2, 0}), rt->size()});
      }
      for (auto& child : o.children()) walk(*child);
    };
    for (auto& top : e.sceneRoot().children()) walk(*top);
    return out;
  }

  /// After `change` and one frame, the layout is where a forced pass leaves it; `moves`: the
  /// change leaves the layout somewhere else than before.
  void expectLaidOut(const std::string& what, const std::function<void()>& change, bool moves = true) {
    SCOPED_TRACE(what);
    const auto before = placements();
    change();
    e.runFrame(0);
    const auto kept = placements();
    layoutUi(e, screenMapping(e));
    EXPECT_EQ(kept, placements());
    if (moves) {
      EXPECT_NE(before, kept) << "the change should have moved something";
    }
  }
};

TEST_F(UiLayoutTest, EveryChangeTheLayoutDependsOnIsLaidOutByTheNextFrame) {
  auto* g = grid->getComponent<GridLayout>();
  expectLaidOut("a parent's size", [&] { panel->getComponent<RectTransform>()->setSizeDelta({-40, 20}); });
  expectLaidOut("anchors", [&] { strip->getComponent<RectTransform>()->setAnchorMin({0.2f, 1}); });
  expectLaidOut("a pivot", [&] { corner->getComponent<RectTransform>()->setPivot({0, 0}); });
  expectLaidOut("a grid's cells", [&] { g->setCellSize({80, 60}); });
  expectLaidOut("cells per row", [&] { g->setConstraintCount(3); });
  expectLaidOut("spacing", [&] { g->setSpacing({5, 5}); });
  expectLaidOut("alignment", [&] { g->setChildAlignment(GridLayout::Alignment::UpperLeft); });
  expectLaidOut("a cell switched off", [&] { cells[1]->setActive(false); });
  expectLaidOut("a cell switched on", [&] { cells[1]->setActive(true); });
  // A grid puts its cells back where they belong.
  expectLaidOut(
      "a cell moved by hand",
      [&] {
        cells[2]->setLocalPosition({999, 999, 0});
      },
      false);
  expectLaidOut("a rectangle moved to another parent", [&] { corner->setParent(panel, false); });
  expectLaidOut("a new cell", [&] {
    cells.push_back(&rect("late", *grid, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}));
  });
  expectLaidOut("a panel switched off and on", [&] {
    panel->setActive(false);
    e.runFrame(0);
    panel->getComponent<RectTransform>()->setSizeDelta({0, 0});
    panel->setActive(true);
  });
  expectLaidOut("the reference resolution", [&] {
    canvas->getComponent<Canvas>()->setReferenceResolution({720, 1600});
  });
  expectLaidOut("width or height", [&] { canvas->getComponent<Canvas>()->setMatchWidthOrHeight(1); });
  expectLaidOut("the camera's size", [&] { camera->getComponent<Camera>()->orthographicSize = 3; });
  expectLaidOut("the camera moved", [&] { camera->setLocalPosition({2, 1, 0}); });
  expectLaidOut("a new screen", [&] { host.setScreen(960, 540); });
  expectLaidOut("the grid switched off, then a cell moved", [&] {
    g->setEnabled(false);
    e.runFrame(0);
    cells[0]->setLocalPosition({5, 5, 0});
  });
}

/// The pictures the draw pass draws, in order.
std::vector<std::string> drawnPictures(Engine& e) {
  DrawList out;
  renderScene(e, out);
  std::vector<std::string> names;
  for (const DrawCmd& cmd : out.cmds) names.push_back(cmd.sprite);
  return names;
}

/// The live pictures of the tree, depth first in child order.
std::vector<std::string> livePictures(Engine& e) {
  std::vector<std::string> names;
  std::function<void(Object&)> walk = [&](Object& o) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components())
      if (auto* img = dynamic_cast<Image*>(c.get()); img && img->isLive()) names.push_back(img->sprite);
    for (auto& child : o.children()) walk(*child);
  };
  walk(e.sceneRoot());
  walk(e.keptRoot());
  return names;
}

TEST_F(UiLayoutTest, TheDrawPassDrawsTheLiveTreeInOrderAfterEveryChange) {
  const std::vector<std::pair<std::string, std::function<void()>>> changes{
      {"a cell switched off", [&] { cells[1]->setActive(false); }},
      {"a panel switched off", [&] { panel->setActive(false); }},
      {"the panel switched on", [&] { panel->setActive(true); }},
      {"a picture switched off", [&] { cells[3]->getComponent<Image>()->setEnabled(false); }},
      {"a rectangle moved to another parent", [&] { corner->setParent(grid, false); }},
      {"a new cell",
       [&] {
         rect("late", *grid, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
       }},
      {"a cell gone", [&] { e.destroy(*cells[5]); }},
      {"a second picture on a cell", [&] { cells[0]->addComponent<Image>().sprite = "second"; }},
      {"the cell switched on again", [&] { cells[1]->setActive(true); }},
  };
  EXPECT_EQ(drawnPictures(e), livePictures(e));
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change();
    e.runFrame(0);
    EXPECT_EQ(drawnPictures(e), livePictures(e));
  }
}

TEST_F(UiLayoutTest, AFrameThatChangesNothingLeavesEveryRectangleAlone) {
  const auto before = placements();
  // Placed by hand after the layout: a rectangle outside any grid keeps where it was put.
  corner->setLocalPosition({1, 2, 0});
  host.advance(0.1);
  auto after = placements();
  EXPECT_EQ(after[3].position, corner->position());
  EXPECT_EQ(corner->localPosition(), (Vec3{1, 2, 0}));
  after[3] = before[3];
  EXPECT_EQ(before, after);
}

}  // namespace
