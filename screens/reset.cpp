/*
 * Plays the click sound, then empties the engine's store.
 */
#include "screens/reset.h"

#include "audio/sound_manager.h"
#include "platform/engine.h"

namespace PairuGame {

void Reset::ResetAll() {
  SoundManager::PlayClick();
  engine().store().deleteAll();
}

}  // namespace PairuGame
