#pragma once
// The level-complete panel: as many stars as the star bar lit, and for three stars one more
// swap and one more hint, granted a moment after the panel shows.
#include "game/play_context.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/image.h"
#include "platform/routine.h"

namespace PairuGame {

class GUI_Success : public engine::Component {
 public:
  /// The driver this works for, handed over when the scene is built.
  void setPlay(const PlayContext& play) { play_ = play; }
  engine::Ref<engine::Image> Star1, Star2, Star3;
  /// Show the three-star reward.
  engine::Ref<engine::Image> swapReward, hintsReward;

  /// After 1.5 s: one more swap and one more hint for the driver.
  engine::Routine DelayAddHintAndSwapWin();

 protected:
  void onStart() override;

 private:
  PlayContext play_;
};

}  // namespace PairuGame
