#pragma once
// A short call-out: a word or two that pops up with a little overshoot, rises a little and pops
// away ("GREAT x5!", "WRONG PAIR!", "LEVEL CLEAR!"). It removes itself when done.
#include <string>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/handle.h"
#include "platform/label.h"
#include "platform/math.h"
#include "platform/object.h"

namespace PairuGame {

class Callout : public engine::Component {
 public:
  /// Shows `text` under `layer` (a UI rectangle), `at` UI units from its point `anchor`, for
  /// `seconds`, `size` UI units tall.
  static Callout& show(engine::Object& layer, const std::string& text, engine::Vec2 anchor, engine::Vec2 at,
                       float size, engine::Color color, float seconds = 0.9f);

  float seconds = 0.9f;
  float rise = 60;  ///< UI units over its life
  engine::Ref<engine::Label> label;

  /// The scale of a call-out `t` seconds into a life of `life`: a pop, then still.
  static float popScale(float t);

 protected:
  void frame(float dt) override;

 private:
  float age_ = 0;
  engine::Vec2 at_;
};

}  // namespace PairuGame
