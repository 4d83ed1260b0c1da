#pragma once
// Removes its object a fixed time after it is created (effects and floating texts).
#include "platform/component.h"

namespace PairuGame {

class AutoDestroy : public engine::Component {
 public:
  float destroyAfterTime = 3;  ///< seconds

 protected:
  void onCreate() override;
};

}  // namespace PairuGame
