#pragma once
// Removes its object a fixed time after it starts (effects and floating texts).
#include "platform/component.h"

namespace PairuGame {

class AutoDestroy : public engine::Component {
 public:
  float destroyAfterTime = 3;  ///< seconds

 protected:
  void onStart() override;
};

}  // namespace PairuGame
