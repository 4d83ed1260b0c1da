/*
 * Sends a key press through a fixed order: an active blocker swallows it, an open entry takes it,
 * and otherwise Tab moves the focus and the rest goes to the scene's handler. The focus layer is
 * set every frame and again before an unblocked press is handled, so a panel opened since the last
 * frame already has the keys. When several entries are open, the earliest in the list wins.
 */
#include "screens/panel_keys.h"

namespace PairuGame {

using engine::Key;

const PanelKeys::Entry* PanelKeys::open() const {
  for (const Entry& e : entries)
    if (auto* layer = e.layer.get(); layer && layer->activeInHierarchy()) return &e;
  return nullptr;
}

void PanelKeys::followLayer() {
  auto* f = focus.get();
  if (!f) return;
  if (const Entry* e = open())
    f->useLayer(e->layer.get(), e->enter);
  else
    f->useLayer(baseLayer.get());
}

void PanelKeys::frame(float /*dt*/) { followLayer(); }

bool PanelKeys::onKey(const engine::KeyPress& key) {
  if (auto* b = blocker.get(); b && b->activeInHierarchy()) return true;
  followLayer();
  if (const Entry* e = open()) return panelKey(*e, key);
  if (key.key == Key::Tab) {
    if (auto* f = focus.get()) f->move(key.shift ? -1 : 1);
    return true;
  }
  return otherwise && otherwise(key);
}

bool PanelKeys::panelKey(const Entry& entry, const engine::KeyPress& key) {
  KeyFocus* f = focus.get();
  if (!f) return false;
  switch (key.key) {
    case Key::Tab: f->move(key.shift ? -1 : 1); return true;
    case Key::Left:
    case Key::Up: f->move(-1); return true;
    case Key::Right:
    case Key::Down: f->move(1); return true;
    case Key::Return:
    case Key::Space:
      // A held key acts once; its repeats still count as handled.
      if (!key.repeat) f->press();
      return true;
    case Key::Escape:
    case Key::Back:
      if (entry.back.empty()) return false;
      if (!key.repeat) f->pressNamed(entry.back);
      return true;
    case Key::P:
      // P is swallowed even without pauseKey, so it cannot reach the scene's own keys behind a
      // panel.
      if (entry.pauseKey && !key.repeat) f->pressNamed(entry.back);
      return true;
    default: return true;
  }
}

}  // namespace PairuGame
