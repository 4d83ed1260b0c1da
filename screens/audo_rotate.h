#pragma once
// Spins its object about its own position, counter-clockwise on screen for a positive speed.
#include "platform/component.h"

namespace PairuGame {

class AudoRotate : public engine::Component {
 public:
  float speed = 10;  ///< degrees per second

 protected:
  void fixedTick(float dt) override;
};

}  // namespace PairuGame
