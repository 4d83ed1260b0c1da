#include "screens/audo_rotate.h"

#include <cmath>

#include "platform/object.h"

namespace PairuGame {

void AudoRotate::fixedTick(float dt) {
  // Kept within one turn, so that hours of spinning lose no precision.
  object().setLocalRotation(std::fmod(object().localRotation() + speed * dt, 360.f));
}

}  // namespace PairuGame
