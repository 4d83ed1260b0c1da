/*
 * Builds the card of keys and the pill that opens it. The card is made once from the kRows table
 * and starts hidden; after that the pill and the OK button only switch it on and off. The caller
 * gets the card back, so other code can close it too.
 */
#include "screens/home_keys.h"

#include <utility>

#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/label.h"
#include "screens/home_widgets.h"
#include "screens/ui_factory.h"

namespace PairuGame {
namespace {

using engine::Object;
using engine::Ref;
namespace palette = homeui::palette;

/// Each row: the keys, and what they do.
constexpr std::pair<const char*, const char*> kRows[] = {
    {"Arrows", "move the cursor or the focus"},
    {"Enter, Space", "pick the tile, press the button"},
    {"Tab, Shift+Tab", "go over the buttons"},
    {"Esc, P", "pause and resume, or go back"},
    {"H, S", "hint, swap"},
    {"F11, Alt+Enter", "fullscreen"},
    {"Gamepad", "d-pad moves, A picks, B goes back"},
    {"", "X hint, Y swap, Start pauses"},
};
constexpr engine::Vec2 kBox{900, 1000};
constexpr float kFirstRow = 260, kRowStep = 70;

void click() { SoundManager::PlayClick(); }

void makeRow(engine::Engine& e, Object& box, int index, const char* keys, const char* action) {
  // Rows run downwards from 260 in steps of 70: the first is at 260, the eighth at 260 - 490 =
  // -230. Each is 60 high, which leaves a gap of 10. A new row in kRows moves further down,
  // towards the OK button.
  const float y = kFirstRow - kRowStep * float(index);
  auto& left = ui::addLabel(ui::makeRect(e, box, "Keys", {0.5f, 0.5f}, {-240, y}, {300, 60}), keys, 36,
                            palette::ink, engine::TextAlign::Right);
  // Lets a longer text get smaller instead of outgrowing its column; the keys are right-aligned
  // and the actions left-aligned, so the two meet at the gap between them.
  left.shrinkToFit = true;
  auto& right = ui::addLabel(ui::makeRect(e, box, "Does", {0.5f, 0.5f}, {160, y}, {470, 60}), action, 30,
                             palette::ink, engine::TextAlign::Left);
  right.shrinkToFit = true;
}

Object& makeCard(engine::Engine& e, Object& canvas) {
  Object& veil = ui::makePanel(e, canvas, "KeysCard", kBox);
  // The contents go into the child named "Box", which makePanel has to provide under exactly that
  // name.
  Object& box = *veil.findChild("Box");
  homeui::makeText(e, box, "Title", "KEYS", {0.5f, 1}, {0, -90}, {600, 100}, 72, palette::ink);
  int index = 0;
  for (auto [keys, action] : kRows) makeRow(e, box, index++, keys, action);
  ui::makeTextButton(e, box, "CloseButton", "OK", {0.5f, 0}, {0, 95}, {300, 120}, "button_green",
                     [card = Ref<Object>(&veil)] {
                       click();
                       if (auto* c = card.get()) c->setActive(false);
                     });
  // Hides the veil, and the box within it, once everything is built.
  veil.setActive(false);
  return veil;
}

}  // namespace

Object& makeHomeKeys(engine::Engine& e, Object& face, Object& canvas) {
  // The card comes first because the pill's handler needs a handle to it.
  Object& card = makeCard(e, canvas);
  Object& pill = ui::makeRect(e, face, "KeysButton", {0, 1}, {130, -62}, {220, 76});
  ui::addImage(pill, "pill", engine::Color{1, 1, 1, 0.86f});
  // The handler keeps a Ref and looks the card up at each press, so it does not hold a bare
  // reference to it.
  ui::addButton(pill, [card = Ref<Object>(&card)] {
    click();
    if (auto* c = card.get()) c->setActive(true);
  });
  homeui::makeText(e, pill, "Caption", "KEYS", {0.5f, 0.5f}, {0, 0}, {180, 40}, 28, palette::ink)
      .shrinkToFit = true;
  return card;
}

}  // namespace PairuGame
