/*
 * Assembles the shared parts of the start-up and home screens from the ui factory's rectangles,
 * images and buttons. Each builder parents its objects under the one it is given and returns
 * references into that tree, so callers can go on to change a sprite or a text. The loading face
 * is itself put together from the spinner and text builders below it.
 */
#include "screens/home_widgets.h"

#include <utility>

#include "platform/canvas.h"
#include "platform/engine.h"
#include "screens/audo_rotate.h"
#include "screens/bg.h"
#include "screens/ui_factory.h"

namespace PairuGame::homeui {

using engine::Object;
using engine::Vec2;

namespace {
/// The smallest size of a picture of `aspect` (width / height) that covers `area`: drawn so,
/// a picture is cut at two edges instead of stretched, and its stars stay round.
Vec2 coverSize(Vec2 area, float aspect) {
  // An area of 1080 by 2400 has the ratio 0.45, under a tall picture's 0.5625, so the height
  // rules: the result is 1350 by 2400, and 135 units fall outside at each side.
  return area.x / area.y > aspect ? Vec2{area.x, area.x / aspect} : Vec2{area.y * aspect, area.y};
}
}  // namespace

Object& makeBackground(engine::Engine& e, Object& canvas) {
  Object& root = ui::makeFill(e, canvas, "Background");
  auto& bg = root.addComponent<BG>();
  const Vec2 area = ui::canvasSize(e, *canvas.getComponent<engine::Canvas>());
  // scripts/make_art.py draws each background tall (540 x 960) and wide (960 x 540).
  const bool wide = area.x > area.y;
  const Vec2 size = coverSize(area, wide ? 960.f / 540.f : 540.f / 960.f);
  for (const char* name : {"bg_0", "bg_1", "bg_2"}) {
    // The suffix here and the aspect above both follow `wide`; changing one alone would stretch
    // the picture.
    const std::string sprite = std::string(name) + (wide ? "_wide" : "");
    Object& o = ui::makeRect(e, root, name, {0.5f, 0.5f}, {0, 0}, size);
    auto& image = ui::addImage(o, sprite);
    image.raycastTarget = false;
    o.setActive(false);
    bg.backGround.emplace_back(&image);
  }
  return root;
}

RoundButton makeRoundButton(engine::Engine& e, Object& parent, const std::string& name,
                            const std::string& icon, Vec2 anchor, Vec2 pos, float size, engine::Color color,
                            std::function<void()> onClick) {
  Object& b = ui::makeRect(e, parent, name, anchor, pos, {size, size});
  ui::addImage(b, "circle_fill", color);
  ui::addButton(b, std::move(onClick));
  // The icon's margin grows with the button: 124 across leaves about 27 on each side.
  Object& i = ui::makeFill(e, b, "Icon", size * 0.22f);
  auto& image = ui::addImage(i, icon);
  // Taps must fall through to the circle, which carries the button.
  image.raycastTarget = false;
  return {b, image};
}

engine::Label& makeLoadingFace(engine::Engine& e, Object& overlay) {
  ui::addImage(ui::makeRect(e, overlay, "Logo", {0.5f, 0.5f}, {0, 330}, {660, 232}), "logo").raycastTarget =
      false;
  makeSpinner(e, overlay, {0.5f, 0.5f}, {0, 80}, 150);
  return makeText(e, overlay, "LoadingText", "LOADING", {0.5f, 0.5f}, {0, -140}, {700, 240}, 90,
                  engine::Color::white());
}

Object& makeSpinner(engine::Engine& e, Object& parent, Vec2 anchor, Vec2 pos, float size) {
  Object& s = ui::makeRect(e, parent, "Spinner", anchor, pos, {size, size});
  auto& image = ui::addImage(s, "icon_restart");
  image.raycastTarget = false;
  // The negative sign makes the turn clockwise.
  s.addComponent<AudoRotate>().speed = -270;
  return s;
}

engine::Label& makeText(engine::Engine& e, Object& parent, const std::string& name, const std::string& text,
                        Vec2 anchor, Vec2 pos, Vec2 size, float fontSize, engine::Color color) {
  Object& o = ui::makeRect(e, parent, name, anchor, pos, size);
  return ui::addLabel(o, text, fontSize, color);
}

}  // namespace PairuGame::homeui
