/*
 * Builds UI objects in layers. makeRect() and makeFill() create a placed object, the add functions
 * put one component on it, and makePanel(), makeTextButton() and makeIconButton() combine these.
 * The results come back by reference so that callers can adjust them further, for example by
 * clearing raycastTarget. Images name their sprite by string, and registerSprites() is what fills
 * the registry with those names.
 */
#include "screens/ui_factory.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/sprites.h"
#include "screens/sprite_manifest.h"

namespace PairuGame::ui {

using engine::Object;
using engine::Vec2;

Object& makeCamera(engine::Engine& e, engine::Color background) {
  Object& cam = e.createObject("Main Camera");
  auto& c = cam.addComponent<engine::Camera>();
  c.orthographicSize = 5;
  c.backgroundColor = background;
  return cam;
}

Object& makeCanvas(engine::Engine& e, const std::string& name) {
  Object& canvas = e.createObject(name);
  canvas.addComponent<engine::RectTransform>();
  canvas.addComponent<engine::Canvas>();
  return canvas;
}

Vec2 canvasSize(engine::Engine& e, const engine::Canvas& canvas) {
  const auto& d = e.device();
  // At least 1, because the logarithm of a zero size would be minus infinity.
  const float w = static_cast<float>(std::max(1, d.screenWidth)),
              h = static_cast<float>(std::max(1, d.screenHeight));
  const float lw = std::log2(w / canvas.referenceResolution().x),
              lh = std::log2(h / canvas.referenceResolution().y);
  // Blends the width and height ratios in log space, so that double and half cancel out. For a
  // 1080 × 2400 screen and a 1080 × 1920 reference, a match of 0 gives scale 1 and a canvas of
  // 1080 × 2400, while a match of 1 gives scale 1.25 and 864 × 1920.
  const float scale = std::exp2(lw + (lh - lw) * canvas.matchWidthOrHeight());
  return {w / scale, h / scale};
}

Object& makeRect(engine::Engine& e, Object& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                 Vec2 size) {
  Object& o = e.createObject(name, &parent);
  o.addComponent<engine::RectTransform>().set(anchor, anchor, pos, size);
  return o;
}

Object& makeFill(engine::Engine& e, Object& parent, const std::string& name, float margin) {
  Object& o = e.createObject(name, &parent);
  o.addComponent<engine::RectTransform>().stretch(margin);
  return o;
}

engine::Image& addImage(Object& o, const std::string& sprite, engine::Color color) {
  auto& img = o.addComponent<engine::Image>();
  img.sprite = sprite;
  img.color = color;
  return img;
}

engine::Label& addLabel(Object& o, const std::string& text, float fontSize, engine::Color color,
                        engine::TextAlign align) {
  auto& l = o.addComponent<engine::Label>();
  l.text = text;
  l.fontSize = fontSize;
  l.color = color;
  l.align = align;
  return l;
}

engine::Button& addButton(Object& o, std::function<void()> onClick) {
  auto& b = o.addComponent<engine::Button>();
  b.onClick = std::move(onClick);
  return b;
}

Object& makePanel(engine::Engine& e, Object& parent, const std::string& name, Vec2 boxSize) {
  // The box is a child of the veil, so showing or hiding the returned object does the same to the
  // whole panel.
  Object& veil = makeFill(e, parent, name);
  addImage(veil, "", engine::Color{0, 0, 0, 0.55f});
  Object& box = makeRect(e, veil, "Box", {0.5f, 0.5f}, {0, 0}, boxSize);
  addImage(box, "panel");
  return veil;
}

Object& makeTextButton(engine::Engine& e, Object& parent, const std::string& name, const std::string& text,
                       Vec2 anchor, Vec2 pos, Vec2 size, const std::string& sprite,
                       std::function<void()> onClick) {
  Object& b = makeRect(e, parent, name, anchor, pos, size);
  addImage(b, sprite);
  addButton(b, std::move(onClick));
  Object& t = makeFill(e, b, "Text");
  // The text size follows the button's height: 100 units high gives 42. The width plays no part,
  // so a long text needs a wider button.
  addLabel(t, text, size.y * 0.42f);
  return b;
}

Object& makeIconButton(engine::Engine& e, Object& parent, const std::string& name, const std::string& icon,
                       Vec2 anchor, Vec2 pos, float size, std::function<void()> onClick) {
  Object& b = makeRect(e, parent, name, anchor, pos, {size, size});
  addImage(b, "circle_fill", engine::Color::rgb(74, 144, 226));
  addButton(b, std::move(onClick));
  // An inset of 18% on each side leaves the icon 64% of the circle: 64 units in a button of 100.
  Object& i = makeFill(e, b, "Icon", size * 0.18f);
  auto& img = addImage(i, icon);
  // The icon lies over the circle, and taps should go to the circle's image, which belongs to the
  // button.
  img.raycastTarget = false;
  return b;
}

// Two names serve as the sign that the sprites are loaded. If either one is not found, both
// manifests are read again.
void registerSprites() {
  // Registered again after anything emptied the registry (tests do).
  if (engine::Sprites::find("panel") && engine::Sprites::find("tile_00")) return;
  registerManifestSprites();
}

}  // namespace PairuGame::ui
