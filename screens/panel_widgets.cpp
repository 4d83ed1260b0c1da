/*
 * Assembles panels, buttons and counters from the ui helpers and returns the part a caller goes on
 * to fill or update. makePanel ties a PanelLook to its veil and box, and boxOf later finds that
 * box by name, so both must agree on "Box". Images laid over a button have raycastTarget switched
 * off, leaving the taps to the button beneath.
 */
#include "screens/panel_widgets.h"

#include <utility>

#include "platform/image.h"
#include "screens/panel_look.h"
#include "screens/ui_factory.h"

namespace PairuGame::panels {

using engine::Object;
using engine::Vec2;

namespace {
// Far enough past the screen's edges to hide the largest move of a panel group (204 units).
constexpr float kVeilOverhang = 400;
}  // namespace

Object& makePanel(engine::Engine& e, Object& parent, const std::string& name, Vec2 boxSize) {
  // The inset is negative, so the veil reaches 400 units past each edge of its parent; a group
  // moved by 204 still leaves 196 to spare.
  Object& veil = ui::makeFill(e, parent, name, -kVeilOverhang);
  auto& dim = ui::addImage(veil, "", engine::Color{0.02f, 0.03f, 0.08f, 0.62f});
  Object& box = ui::makeRect(e, veil, "Box", {0.5f, 0.5f}, {0, 0}, boxSize);
  ui::addImage(box, "panel");
  auto& look = veil.addComponent<PanelLook>();
  look.box = &box;
  look.veil = &dim;
  return veil;
}

// Pass only a panel that has a "Box" child, as the search result is dereferenced without a check.
Object& boxOf(Object& panel) { return *panel.findChild("Box"); }

engine::Label& addText(engine::Engine& e, Object& parent, const std::string& name, const std::string& text,
                       Vec2 anchor, Vec2 pos, Vec2 size, float fontSize, engine::Color color) {
  Object& o = ui::makeRect(e, parent, name, anchor, pos, size);
  return ui::addLabel(o, text, fontSize, color);
}

Object& makeRoundButton(engine::Engine& e, Object& parent, const std::string& name, const std::string& icon,
                        Vec2 anchor, Vec2 pos, float size, engine::Color disc,
                        std::function<void()> onClick) {
  Object& b = ui::makeRect(e, parent, name, anchor, pos, {size, size});
  ui::addImage(b, "circle_fill", disc);
  ui::addButton(b, std::move(onClick));
  // The inset applies to each side: a disc of 120 gets 24 all round, leaving a 72 unit icon.
  Object& i = ui::makeFill(e, b, "Icon", size * 0.2f);
  ui::addImage(i, icon).raycastTarget = false;
  return b;
}

Object& makePillButton(engine::Engine& e, Object& parent, const std::string& name, const std::string& text,
                       Vec2 anchor, Vec2 pos, Vec2 size, const std::string& sprite,
                       std::function<void()> onClick) {
  return ui::makeTextButton(e, parent, name, text, anchor, pos, size, sprite, std::move(onClick));
}

engine::Label& addBadge(engine::Engine& e, Object& parent, const std::string& name, Vec2 anchor, float size) {
  // Both offsets are negative, which suits the top right corner {1, 1}: a badge of 64 moves 9.6
  // units left and down, towards the parent's middle.
  Object& disc = ui::makeRect(e, parent, name, anchor, {-size * 0.15f, -size * 0.15f}, {size, size});
  ui::addImage(disc, "circle_fill", engine::Color::rgb(229, 57, 53)).raycastTarget = false;
  Object& text = ui::makeFill(e, disc, "Count");
  return ui::addLabel(text, "0", size * 0.6f);
}

}  // namespace PairuGame::panels
