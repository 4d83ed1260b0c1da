#pragma once
// A frame-time label for developers: the smoothed tick length and the rate it stands for.
#include <string>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/label.h"

namespace PairuGame {

class FPSDisplay : public engine::Component {
 public:
  float deltaTime = 0;  ///< smoothed tick length, seconds
  engine::Ref<engine::Label> fpstxt;

  /// "20.0 ms (50 fps)" for a `deltaTime` of 0.02: milliseconds to one decimal, whole frames
  /// per second (halves round away from zero). A length of 0 or less shows "0 fps".
  static std::string format(float deltaTime);

 protected:
  void onStart() override;
  void fixedTick(float dt) override;
  void onGui() override;
};

}  // namespace PairuGame
