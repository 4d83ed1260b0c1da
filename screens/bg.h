#pragma once
// Picks one of the scene's backgrounds at random when it starts and removes the others.
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/image.h"

namespace PairuGame {

class BG : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Image>> backGround;

 protected:
  void onStart() override;
};

}  // namespace PairuGame
