#pragma once
// The level-complete panel: as many stars as the star bar lit, and for three stars one more
// swap and one more hint, granted a moment after the panel shows.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/image.h"
#include "platform/routine.h"

namespace PairuGame {

class GUI_Success : public engine::Component {
 public:
  engine::Ref<engine::Image> Star1, Star2, Star3;
  /// Show the three-star reward.
  engine::Ref<engine::Image> swapReward, hintsReward;

  /// After 1.5 s: one more swap and one more hint for the driver.
  engine::Routine DelayAddHintAndSwapWin();

 protected:
  void onStart() override;
};

}  // namespace PairuGame
