#pragma once
// The combo meter of the HUD: the combo count and a circular countdown that shows while a
// combo of 2 or more lives. When the countdown runs out the meter ends the combo.
#include "game/play_context.h"
#include "game/tick_sum.h"
#include "platform/animator.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/image.h"
#include "platform/label.h"

namespace PairuGame {

class Combo : public engine::Component {
 public:
  /// The driver this works for, handed over when the scene is built.
  void setPlay(const PlayContext& play) { play_ = play; }
  /// The combo count.
  engine::Ref<engine::Label> combo;
  /// The countdown: full at a new pair, empty when the combo ends.
  engine::Ref<engine::Image> circleTimer;
  /// The combo count the meter last reacted to.
  int currentCombo = 0;
  engine::Ref<engine::Animator> anim;
  /// Seconds since the last new pair.
  float time = 0;

 protected:
  void onCreate() override;
  void onEnable() override;
  void fixedTick(float dt) override;

 private:
  PlayContext play_;
  TickSum clock_;  ///< `time` without single-precision drift
};

}  // namespace PairuGame
