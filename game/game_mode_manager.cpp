/*
 * Brings the mode objects in step with GlobalValue::gameMode when the component is created; a mode
 * chosen later shows only once CheckMode runs again.
 */
#include "game/game_mode_manager.h"

#include "game/global_value.h"

namespace PairuGame {

void GameModeManager::onCreate() { CheckMode(); }

void GameModeManager::CheckMode() {
  const engine::Ref<engine::Object>* all[] = {&_ClassicEasy,    &_ClassicMedium,  &_ClassicHard,
                                              &ArcadeNoMistake, &ArcadeExplosion, &ArcadeTimeChallenge};
  for (auto* ref : all)
    if (auto* obj = ref->get()) obj->setActive(false);
  // ClassicEasy stays chosen for Gravity, which has no object of its own here, and for a value
  // outside the enum. If the chosen reference is empty, no mode object ends up active.
  const engine::Ref<engine::Object>* chosen = &_ClassicEasy;
  switch (GlobalValue::gameMode) {
    case GameMode::ClassicMedium: chosen = &_ClassicMedium; break;
    case GameMode::ClassicHard: chosen = &_ClassicHard; break;
    case GameMode::Explosion: chosen = &ArcadeExplosion; break;
    case GameMode::TimeChallenge: chosen = &ArcadeTimeChallenge; break;
    case GameMode::NoMistake: chosen = &ArcadeNoMistake; break;
    case GameMode::ClassicEasy:
    case GameMode::Gravity: break;
  }
  if (auto* obj = chosen->get()) obj->setActive(true);
}

}  // namespace PairuGame
