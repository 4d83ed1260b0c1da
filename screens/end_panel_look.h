#pragma once
// How the level-complete and mode-complete panels play out once they are up: the stars the
// level earned light one after another, each with a pop, a sparkle and a chime of its own;
// the score and best score count up from where the level began; a new best is called out;
// on the mode-complete panel a trophy pops up before turning rays. The panel's contents
// (which stars, the rewards) are the rules'; this only moves them.
#include <array>

#include "game/play_context.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/image.h"
#include "platform/object.h"

namespace PairuGame {

class BoardFeel;
class CountUp;

class EndPanelLook : public engine::Component {
 public:
  void setPlay(const PlayContext& play) { play_ = play; }
  std::array<engine::Ref<engine::Image>, 3> stars;
  engine::Ref<CountUp> score, best;
  engine::Ref<engine::Object> newBest;
  engine::Ref<engine::Object> trophy, rays;
  engine::Ref<engine::Object> sparkleLayer;  ///< where the sparkles fly (the panel's box)

  /// When star k (0..2) lights, seconds after the panel is shown.
  static float starTime(int k) { return 0.4f + 0.25f * float(k); }
  /// A star's scale `t` seconds after it lights: a pop past its size and back.
  static float starScale(float t);

 protected:
  void onEnable() override;
  void frame(float dt) override;

 private:
  void lightStars();
  void turnTrophy();
  PlayContext play_;
  float age_ = 0;
  std::array<bool, 3> lit_{};
  bool newBestShown_ = false;
  int twinkles_ = -1;
};

}  // namespace PairuGame
