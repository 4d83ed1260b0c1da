/*
 * Tracks which button of the current layer the keyboard would press and draws a ring as that
 * button's child. The button list is rebuilt from the object tree on every use rather than cached,
 * so hidden or disabled buttons drop out by themselves. A new focus is set through focus(), which
 * also raises `shown_`; clear() leaves that flag alone, and useLayer() and frame() read it to
 * decide whether a default button gets the ring.
 */
#include "screens/key_focus.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/image.h"
#include "platform/rect_transform.h"
#include "screens/focus_art.h"

namespace PairuGame {
namespace {

/// How far the ring stands out of its button, in canvas units.
constexpr float kRingMargin = 20;

/// Rows of buttons: centres within this height (world units) of each other count as one row.
constexpr float kRowHeight = 0.1f;

// Rounding to a row number keeps the order consistent for the sort, which comparing height
// differences would not: heights 0.52 and 0.48 both give row 5, and then x decides.
bool readingOrder(engine::Button* a, engine::Button* b) {
  const engine::Vec3 pa = a->object().position(), pb = b->object().position();
  const long ra = std::lround(pa.y / kRowHeight), rb = std::lround(pb.y / kRowHeight);
  if (ra != rb) return ra > rb;
  return pa.x < pb.x;
}

}  // namespace

void KeyFocus::useLayer(engine::Object* root, const std::string& defaultButton) {
  if (root == root_.get() && defaultButton == default_) return;
  root_ = root;
  default_ = defaultButton;
  clear();
  if (shown_ && root) focus(defaultOf(buttons()));
}

std::vector<engine::Button*> KeyFocus::buttons() const {
  std::vector<engine::Button*> all, usable;
  if (auto* root = root_.get()) root->getComponentsInChildren(all);
  for (auto* b : all)
    if (b->isLive() && b->interactable) usable.push_back(b);
  std::stable_sort(usable.begin(), usable.end(), readingOrder);
  return usable;
}

engine::Button* KeyFocus::defaultOf(const std::vector<engine::Button*>& list) const {
  for (auto* b : list)
    if (b->object().name() == default_) return b;
  return list.empty() ? nullptr : list.front();
}

void KeyFocus::move(int step) {
  const std::vector<engine::Button*> list = buttons();
  if (list.empty()) return;
  // With nothing focused the search finds no match, since the list holds no null, and the default
  // is taken.
  auto at = std::find(list.begin(), list.end(), focused_.get());
  if (!shown_ || at == list.end()) {
    focus(defaultOf(list));
    return;
  }
  const int n = static_cast<int>(list.size());
  // The second remainder brings negatives back into range: from index 0 of 3, step -1 gives -1,
  // then 2.
  const int index = ((static_cast<int>(at - list.begin()) + step) % n + n) % n;
  focus(list[size_t(index)]);
}

bool KeyFocus::press() {
  engine::Button* target = focused_.get();
  if (!target || !target->isLive() || !target->interactable) target = defaultOf(buttons());
  if (!target) return false;
  // The ring moves first, so the handler runs with the focus already on its button.
  focus(target);
  return target->click();
}

bool KeyFocus::pressNamed(const std::string& name) {
  for (auto* b : buttons())
    if (b->object().name() == name) return b->click();
  return false;
}

void KeyFocus::clear() {
  if (auto* ring = ring_.get()) engine().destroy(*ring);
  ring_ = nullptr;
  focused_ = nullptr;
}

void KeyFocus::focus(engine::Button* button) {
  shown_ = true;
  if (button == focused_.get() && ring_) return;
  clear();
  if (!button) return;
  focused_ = button;
  engine::Object& owner = button->object();
  auto* rt = owner.getComponent<engine::RectTransform>();
  if (!rt) return;
  const engine::Vec2 size = rt->size();
  engine::Object& ring = engine().createObject("FocusRing", &owner);
  ring.addComponent<engine::RectTransform>().stretch(-kRingMargin);
  auto& image = ring.addComponent<engine::Image>();
  // The third value is half the ring's shorter side: a 340 by 130 button gets a 380 by 170 ring
  // and 85.
  image.sprite =
      outlineSprite(int(std::lround(size.x + 2 * kRingMargin)), int(std::lround(size.y + 2 * kRingMargin)),
                    std::min(size.x, size.y) / 2 + kRingMargin, 0);
  image.raycastTarget = false;
  ring_ = &ring;
}

void KeyFocus::frame(float /*dt*/) {
  // A button that went away, or was switched off, gives the focus back to the layer.
  engine::Button* b = focused_.get();
  if (focused_ && (!b || !b->isLive() || !b->interactable)) {
    clear();
    if (shown_) focus(defaultOf(buttons()));
  }
}

}  // namespace PairuGame
