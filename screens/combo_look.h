#pragma once
// How the combo meter looks: it shows only once it has a count to show and only while the
// level is being played (so it never flashes a "0" and is gone before the end panel), pops in
// and out, and changes its colours and glow as the combo climbs past 5, 10 and 20, each step
// called out with a word and a sound. The meter's count and countdown are its own.
#include <string>

#include "game/play_context.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/object.h"

namespace PairuGame {

class ComboLook : public engine::Component {
 public:
  void setPlay(const PlayContext& play) { play_ = play; }
  engine::Ref<engine::Object> face;  ///< everything of the meter that is drawn
  engine::Ref<engine::Image> ring;
  engine::Ref<engine::Image> glow;  ///< beside the meter, under it (the meter's pop leaves it be)
  engine::Ref<engine::Label> count, caption;
  engine::Ref<engine::Object> calloutLayer;  ///< where the call-outs show (the HUD)
  engine::Vec2 calloutAnchor{0.5f, 1};       ///< a point of the layer...
  engine::Vec2 calloutAt;                    ///< ...and the call-outs' place from it, UI units

  /// The look's step for a combo: 0 below 5, 1 from 5, 2 from 10, 3 from 20.
  static int tier(int combo);
  /// The words that call a step out ("" for the first).
  static std::string callout(int tier, int combo);

 protected:
  void frame(float dt) override;
  void onDisable() override;

 private:
  /// The step's colours, and the glow's pulse at the face's scale `faceScale`.
  void dress(int tier, float t, float faceScale);
  PlayContext play_;
  float shown_ = 0;  ///< 0 hidden .. 1 fully shown
  float age_ = 0;
  int tier_ = 0;
  engine::Ref<engine::Object> lastCallout_;  ///< the step's call-out still showing
};

}  // namespace PairuGame
