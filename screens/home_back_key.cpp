/*
 * Answers a back press by undoing one step: the loading screen is checked first, then the
 * overlays, then the sub-panels.
 */
#include "screens/home_back_key.h"

#include "audio/sound_manager.h"
#include "platform/engine.h"

namespace PairuGame {
namespace {

bool shown(const engine::Ref<engine::Object>& o) { return o && o->activeSelf(); }

void click() { SoundManager::PlayClick(); }

}  // namespace

bool HomeBackKey::onKey(const engine::KeyPress& key) {
  // Repeats from a held key are ignored, so one press cannot close several layers.
  if (!engine::isBackKey(key.key) || key.repeat) return false;
  // Taken while a scene loads too, so nothing else acts on it.
  if (shown(loading)) return true;
  for (auto* overlay : {&keysCard, &resetConfirm}) {
    if (!shown(*overlay)) continue;
    click();
    (*overlay)->setActive(false);
    return true;
  }
  // Starts at 1 because faces[0] is the main face; with only that showing, the key is left
  // unhandled.
  for (size_t i = 1; i < faces.size(); ++i) {
    if (!shown(faces[i])) continue;
    click();
    faces[i]->setActive(false);
    if (auto* face = faces[0].get()) face->setActive(true);
    return true;
  }
  return false;
}

}  // namespace PairuGame
