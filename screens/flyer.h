#pragma once
// A bit of a celebration that flies on its own: confetti, a spark, a sparkle. It moves from
// where it was put at its velocity, slowed by drag and pulled down by gravity, turns, flutters
// like paper and fades out at the end of its life, then removes itself. UI units.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

namespace PairuGame {

class Flyer : public engine::Component {
 public:
  engine::Vec2 velocity;   ///< UI units per second
  float gravity = 0;       ///< UI units per second per second, downwards
  float drag = 0;          ///< share of the speed lost per second (exponential)
  float spin = 0;          ///< degrees per second
  float flutter = 0;       ///< turns of the paper per second (0: none)
  float life = 1;          ///< seconds
  float fadeTime = 0.35f;  ///< seconds of fading at the end of its life
  float grow = 0;          ///< scale gained per second

  /// Makes a flyer under `parent` at `at` (UI units from its centre): an image of `sprite`
  /// (empty: a plain rectangle) in `color`, `size` UI units.
  static Flyer& launch(engine::Object& parent, const char* sprite, engine::Color color, engine::Vec2 at,
                       engine::Vec2 size);
  /// A ring of `count` sparkles bursting from `at`.
  static void sparkle(engine::Object& parent, engine::Vec2 at, int count, engine::Color color, float size,
                      float speed, float life);

 protected:
  void frame(float dt) override;

 private:
  engine::Vec2 at_;
  float age_ = 0, alpha_ = 1;
};

}  // namespace PairuGame
