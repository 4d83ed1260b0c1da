#include "screens/reset.h"

#include "audio/sound_manager.h"
#include "platform/engine.h"

namespace PairuGame {

void Reset::ResetAll() {
  if (auto* sm = SoundManager::instance.get()) SoundManager::PlaySfx(sm->soundClick);
  engine().store().deleteAll();
}

}  // namespace PairuGame
