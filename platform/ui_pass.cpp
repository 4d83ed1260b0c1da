#include "platform/ui_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/button.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/grid_layout.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/line_renderer.h"
#include "platform/rect_transform.h"
#include "platform/upright.h"
#include "platform/world_content.h"

namespace engine {

Vec2 ScreenMapping::toScreen(Vec3 world) const {
  return {width / 2.f + (world.x - cameraCenter.x) * pixelsPerUnit,
          height / 2.f - (world.y - cameraCenter.y) * pixelsPerUnit};
}

Vec2 ScreenMapping::toWorld(Vec2 pixel) const {
  return {cameraCenter.x + (pixel.x - width / 2.f) / pixelsPerUnit,
          cameraCenter.y - (pixel.y - height / 2.f) / pixelsPerUnit};
}

namespace {
// The first live camera among the top-level objects (where our scenes keep it).
Camera* mainCamera(Engine& e) {
  for (auto* root : {&e.sceneRoot(), &e.keptRoot()})
    for (auto& top : root->children())
      if (auto* c = top->builtin<Camera>(); c && c->isLive()) return c;
  return nullptr;
}
}  // namespace

ScreenMapping screenMapping(Engine& e) {
  const Device& d = e.device();
  ScreenMapping m;
  m.layoutWidth = std::max(1, d.screenWidth);
  m.layoutHeight = std::max(1, d.screenHeight);
  const bool resized = d.pixelWidth > 0 && d.pixelHeight > 0;
  m.width = resized ? d.pixelWidth : m.layoutWidth;
  m.height = resized ? d.pixelHeight : m.layoutHeight;
  m.fit = std::min(float(m.width) / float(m.layoutWidth), float(m.height) / float(m.layoutHeight));
  Camera* cam = mainCamera(e);
  float size = cam ? cam->orthographicSize : 5.f;
  m.pixelsPerUnit = float(m.layoutHeight) * m.fit / (2 * std::max(0.001f, size));
  if (cam) m.cameraCenter = cam->object().position().xy();
  return m;
}

// ---- layout -------------------------------------------------------------------------------

struct UiLayout {
  ScreenMapping map;

  void place(RectTransform& rt) {
    Object* parent = rt.object().parent();
    RectTransform* pr = parent ? parent->builtin<RectTransform>() : nullptr;
    Vec2 parentSize = pr ? pr->size() : Vec2{0, 0};
    rt.size_ = {(rt.anchorMax_.x - rt.anchorMin_.x) * parentSize.x + rt.sizeDelta_.x,
                (rt.anchorMax_.y - rt.anchorMin_.y) * parentSize.y + rt.sizeDelta_.y};
    Vec2 ref = rt.anchorReference();
    Vec3 lp = rt.object().localPosition();
    if (!rt.placed_) {
      lp.x = ref.x + rt.pendingAnchored_.x;
      lp.y = ref.y + rt.pendingAnchored_.y;
      rt.placed_ = true;
    } else if (!(ref == rt.lastReference_)) {
      lp.x += ref.x - rt.lastReference_.x;
      lp.y += ref.y - rt.lastReference_.y;
    }
    rt.object().setLocalPosition(lp);
    rt.lastReference_ = ref;
  }

  std::vector<RectTransform*> cells;

  void grid(GridLayout& g, RectTransform* own) {
    cells.clear();
    for (auto& child : g.object().children())
      if (child->activeSelf())
        if (auto* rt = child->builtin<RectTransform>()) cells.push_back(rt);
    if (cells.empty()) return;
    const Vec2 cell = g.cellSize(), spacing = g.spacing();
    int cols = std::max(1, g.constraintCount());
    int rows = int((cells.size() + cols - 1) / cols);
    Vec2 block{cols * cell.x + (cols - 1) * spacing.x, rows * cell.y + (rows - 1) * spacing.y};
    Rect r = own ? own->rect() : Rect{0, 0, 0, 0};
    Vec2 topLeft = g.childAlignment() == GridLayout::Alignment::UpperLeft
                       ? Vec2{r.x, r.y + r.h}
                       : Vec2{r.x + (r.w - block.x) / 2, r.y + (r.h + block.y) / 2};
    for (size_t k = 0; k < cells.size(); ++k) {
      RectTransform& c = *cells[k];
      int row = int(k) / cols, col = int(k) % cols;
      c.driven_ = true;
      c.anchorMin_ = c.anchorMax_ = {0.5f, 0.5f};
      c.sizeDelta_ = cell;
      c.size_ = cell;
      Vec3 lp = c.object().localPosition();
      lp.x = topLeft.x + col * (cell.x + spacing.x) + c.pivot_.x * cell.x;
      lp.y = topLeft.y - row * (cell.y + spacing.y) - (1 - c.pivot_.y) * cell.y;
      c.object().setLocalPosition(lp);
      c.lastReference_ = c.anchorReference();
      c.placed_ = true;
    }
  }

  void canvas(Canvas& cv) {
    Object& o = cv.object();
    float sw = float(map.layoutWidth), sh = float(map.layoutHeight);
    float lw = std::log2(sw / std::max(1.f, cv.referenceResolution_.x));
    float lh = std::log2(sh / std::max(1.f, cv.referenceResolution_.y));
    float layoutScale = std::exp2(lw + (lh - lw) * cv.matchWidthOrHeight_);
    cv.scaleFactor_ = layoutScale * map.fit;
    float unit = cv.scaleFactor_ / map.pixelsPerUnit;  // world units per UI unit
    o.setLocalScale({unit, unit, 1});
    o.setLocalPosition({map.cameraCenter.x, map.cameraCenter.y, 0});
    o.setLocalRotation(0);
    if (auto* rt = o.builtin<RectTransform>()) {
      rt->anchorMin_ = rt->anchorMax_ = {0.5f, 0.5f};
      rt->sizeDelta_ = {sw / layoutScale, sh / layoutScale};
      rt->size_ = rt->sizeDelta_;
      rt->placed_ = true;
    }
  }

  void visit(Object& o) {
    if (!o.activeInHierarchy()) return;
    auto* cv = o.builtin<Canvas>();
    auto* rt = o.builtin<RectTransform>();
    if (cv && cv->isLive())
      canvas(*cv);
    else if (rt && !rt->driven_)
      place(*rt);
    if (auto* g = o.builtin<GridLayout>()) {
      if (g->isLive()) {
        grid(*g, rt);
      } else {
        // A grid that was switched off leaves its cells where they stand, free to move.
        for (auto& child : o.children())
          if (auto* crt = child->builtin<RectTransform>()) crt->driven_ = false;
      }
    }
    for (size_t i = 0; i < o.children().size(); ++i) visit(*o.children()[i]);
  }
};

void layoutUi(Engine& e, const ScreenMapping& mapping) {
  static thread_local UiLayout l;
  l.map = mapping;
  for (auto* root : {&e.sceneRoot(), &e.keptRoot()})
    for (size_t i = 0; i < root->children().size(); ++i) l.visit(*root->children()[i]);
}

// ---- drawing and taps -----------------------------------------------------------------

namespace {
/// How one object is shown: as screen-space UI, or as world content through the camera's
/// world view, either turned with it or, inside an upright piece, moved as that piece.
struct Shown {
  const WorldView* view = nullptr;  ///< null: screen space (or a view that changes nothing)
  bool upright = false;
  Vec2 anchor, anchorShown;  ///< the upright piece's world position and where it is shown

  Vec2 map(Vec2 p) const {
    if (!view) return p;
    if (upright) return anchorShown + (p - anchor) * view->zoom;
    return view->show(p);
  }
  float scale() const { return view ? view->zoom : 1.f; }
  float rotation(float world) const { return view && !upright ? world + view->degrees() : world; }
  /// True when the view stands rectangles the other way round (an odd number of quarter turns).
  bool standsAcross() const { return view && !upright && view->quarterTurns % 2 != 0; }
  /// What the children of `o` are shown as.
  Shown child(const Object& o, const WorldView* world) const {
    if (auto* cv = o.builtin<Canvas>(); cv && cv->isLive()) return {};
    Shown s = *this;
    if (!s.view) {
      if (auto* wc = o.builtin<WorldContent>(); !wc || !wc->isLive()) return s;
      s.view = world;
    }
    if (!s.upright)
      if (auto* up = o.builtin<Upright>(); up && up->isLive()) {
        s.upright = true;
        s.anchor = o.position().xy();
        s.anchorShown = s.view->show(s.anchor);
      }
    return s;
  }
};

struct Placed {
  Rect screen;  // top-left origin, pixels, before the object's rotation
  float rotation = 0;
  bool across = false;  ///< turned a quarter by the world view
};

Placed placeRect(const ScreenMapping& m, const Object& o, const RectTransform& rt, const Shown& shown) {
  Rect r = rt.rect();
  Vec3 c = o.localToWorld({r.x + r.w / 2, r.y + r.h / 2, 0});
  Vec3 s = o.lossyScale();
  Vec2 centre = m.toScreen(Vec3(shown.map(c.xy())));
  float k = shown.scale() * m.pixelsPerUnit;
  float w = std::abs(r.w * s.x) * k, h = std::abs(r.h * s.y) * k;
  return {
      {centre.x - w / 2, centre.y - h / 2, w, h}, shown.rotation(o.worldRotation()), shown.standsAcross()};
}

/// The screen rectangle a placed rectangle covers: a world view turned a quarter stands it
/// the other way round.
Rect covered(const Placed& p) {
  if (!p.across) return p.screen;
  const Rect& r = p.screen;
  return {r.x + (r.w - r.h) / 2, r.y + (r.h - r.w) / 2, r.h, r.w};
}

/// The world view to draw through, or null when it changes nothing.
const WorldView* worldViewOf(Engine& e) {
  const Camera* cam = mainCamera(e);
  return cam && !cam->worldView.identity() ? &cam->worldView : nullptr;
}

template <class Visit>
void walkDrawn(Engine& e, Visit visit) {
  const WorldView* world = worldViewOf(e);
  // Objects outside every canvas are world content; a canvas turns its subtree to screen space.
  const Shown top{world, false, {}, {}};
  std::vector<std::pair<Object*, Shown>> stack;
  for (auto* root : {&e.sceneRoot(), &e.keptRoot()}) {
    stack.assign({{root, top}});
    while (!stack.empty()) {
      auto [o, parentShown] = stack.back();
      stack.pop_back();
      if (!o->activeInHierarchy()) continue;
      const Shown shown = world ? parentShown.child(*o, world) : Shown{};
      visit(*o, shown);
      for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
        stack.push_back({it->get(), shown});
    }
  }
}

// An upright picture cut across or upwards shows whole columns or rows of its pixels. Its
// amount is rounded to them, as the backends round it, so that a bar that drains by less than
// a pixel between frames gives the same frame and no redraw.
float snapToPixels(const DrawCmd& cmd, float amount) {
  if (cmd.rotation != 0 || (cmd.fill != FillMethod::Horizontal && cmd.fill != FillMethod::Vertical))
    return amount;
  const float span = std::round(cmd.fill == FillMethod::Horizontal ? cmd.rect.w : cmd.rect.h);
  return span >= 1 ? std::round(amount * span) / span : amount;
}

bool inside(const Rect& r, Vec2 p) {
  return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}
}  // namespace

Vec2 shownPoint(Engine& e, Vec2 world) {
  const WorldView* view = worldViewOf(e);
  return view ? view->show(world) : world;
}

namespace {
/// Turns the live drawn components of the scene into draw commands, back to front.
struct SceneDrawer {
  const ScreenMapping& m;
  float phase;
  DrawList& out;

  void image(const Object& o, const RectTransform& rt, const Image& img, const Shown& shown) {
    Placed p = placeRect(m, o, rt, shown);
    DrawCmd& cmd = out.cmds.emplace_back();
    cmd.kind = img.sprite.empty() ? DrawKind::Rect : DrawKind::Image;
    cmd.rect = p.screen;
    cmd.rotation = p.rotation;
    cmd.color = img.color;
    cmd.sprite = img.sprite;
    cmd.fill = img.fillMethod;
    cmd.fillAmount = snapToPixels(cmd, std::clamp(img.fillAmount, 0.f, 1.f));
    if (cmd.color.a <= 0 || (cmd.fill != FillMethod::None && cmd.fillAmount <= 0)) out.cmds.pop_back();
  }

  void label(const Object& o, const RectTransform& rt, const Label& lbl, const Shown& shown) {
    if (lbl.text.empty() || lbl.color.a <= 0) return;
    Placed p = placeRect(m, o, rt, shown);
    DrawCmd& cmd = out.cmds.emplace_back();
    cmd.kind = DrawKind::Text;
    cmd.rect = covered(p);
    cmd.color = lbl.color;
    cmd.text = lbl.text;
    float toPixels = std::abs(o.lossyScale().y) * m.pixelsPerUnit * shown.scale();
    cmd.fontSize = lbl.fontSize * toPixels;
    cmd.align = lbl.align;
    cmd.wordWrap = lbl.wordWrap;
    cmd.shrinkToFit = lbl.shrinkToFit;
    cmd.minFontSize = std::min(lbl.minFontSize, lbl.fontSize) * toPixels;
    cmd.outlineColor = lbl.outlineColor;
    cmd.outlineWidth = std::max(0.f, lbl.outlineWidth) * toPixels;
  }

  void line(const LineRenderer& line, const Shown& shown) {
    if (line.positions.size() < 2) return;
    DrawCmd& cmd = out.cmds.emplace_back();
    cmd.kind = DrawKind::Line;
    cmd.color = line.color;
    cmd.material = line.material;
    cmd.phase = phase;
    cmd.width = std::max(1.f, (line.startWidth + line.endWidth) / 2 * m.pixelsPerUnit * shown.scale());
    for (Vec3 pt : line.positions) cmd.points.push_back(m.toScreen(Vec3(shown.map(pt.xy()))));
  }

  /// Draws one of an object's drawn components (told apart by their number: a look at every
  /// component, or a cast per component, was most of the cost of a frame).
  void draw(const Object& o, const Object::Drawn& d, const Shown& shown) {
    const Component* comp = d.component;
    if (!comp->isLive()) return;
    const auto* rt = o.builtin<RectTransform>();
    switch (d.kind) {
      case Image::kBuiltinKind:
        if (rt) image(o, *rt, static_cast<const Image&>(*comp), shown);
        break;
      case Label::kBuiltinKind:
        if (rt) label(o, *rt, static_cast<const Label&>(*comp), shown);
        break;
      case LineRenderer::kBuiltinKind: line(static_cast<const LineRenderer&>(*comp), shown); break;
      default: break;
    }
  }

  void visit(const Object& o, const Shown& shown) {
    for (const Object::Drawn& d : o.drawn()) draw(o, d, shown);
  }
};
}  // namespace

void renderScene(Engine& e, DrawList& out) {
  ScreenMapping m = screenMapping(e);
  out.clear();
  out.width = m.width;
  out.height = m.height;
  if (Camera* cam = mainCamera(e)) out.clearColor = cam->backgroundColor;
  SceneDrawer drawer{m, float(e.time()), out};
  // Without a world view nothing on the way down changes how an object shows, so the live
  // drawn components the engine keeps in tree order are drawn as they stand.
  const std::vector<Engine::LiveDrawn>* drawn = worldViewOf(e) ? nullptr : e.liveDrawn();
  if (!drawn) return walkDrawn(e, [&](Object& o, const Shown& shown) { drawer.visit(o, shown); });
  for (const Engine::LiveDrawn& d : *drawn) drawer.draw(*d.object, d.drawn, Shown{});
}

namespace {

/// The live button a graphic belongs to (on its object or a parent), if any.
Button* buttonOf(Object* o) {
  for (; o; o = o->parent())
    if (auto* b = o->getComponent<Button>(); b && b->isLive()) return b;
  return nullptr;
}

/// `r` grown about its centre to at least `side` x `side`.
Rect atLeast(const Rect& r, float side) {
  const float w = std::max(r.w, side), h = std::max(r.h, side);
  return {r.x - (w - r.w) / 2, r.y - (h - r.h) / 2, w, h};
}

float distanceTo(const Rect& r, Vec2 p) {
  const float dx = std::max({r.x - p.x, 0.f, p.x - (r.x + r.w)});
  const float dy = std::max({r.y - p.y, 0.f, p.y - (r.y + r.h)});
  return std::hypot(dx, dy);
}

}  // namespace

bool tapUi(Engine& e, Vec2 pixel, float minTargetPixels) {
  ScreenMapping m = screenMapping(e);
  struct Target {
    Rect rect;
    Object* obj;
  };
  std::vector<Target> targets;
  walkDrawn(e, [&](Object& o, const Shown& shown) {
    auto* rt = o.builtin<RectTransform>();
    if (!rt) return;
    auto* img = o.builtin<Image>();
    auto* lbl = o.builtin<Label>();
    bool hit = (img && img->isLive() && img->raycastTarget) || (lbl && lbl->isLive() && lbl->raycastTarget);
    if (hit) targets.push_back({covered(placeRect(m, o, *rt, shown)), &o});
  });
  // The graphic drawn last is on top and takes the tap, whether or not it is a button.
  size_t above = 0;  // what lies under the graphic hit is out of reach
  for (size_t i = targets.size(); i-- > 0;) {
    if (!inside(targets[i].rect, pixel)) continue;
    if (auto* b = buttonOf(targets[i].obj)) return b->click();
    above = i + 1;
    break;
  }
  if (minTargetPixels <= 0) return false;
  // A finger that just missed: the nearest button above what it hit whose touch target (the
  // button grown to the smallest size a finger hits reliably) holds the point.
  Button* nearest = nullptr;
  float best = 0;
  for (size_t i = above; i < targets.size(); ++i) {
    Button* b = buttonOf(targets[i].obj);
    if (!b || !b->interactable || !inside(atLeast(targets[i].rect, minTargetPixels), pixel)) continue;
    const float d = distanceTo(targets[i].rect, pixel);
    if (!nearest || d < best) {
      nearest = b;
      best = d;
    }
  }
  return nearest && nearest->click();
}

}  // namespace engine
