#pragma once
// What fills the moment between the last pair of a level and its end panel, above the board:
// confetti shot up from both lower corners and a "LEVEL CLEAR!" call-out. After the last
// level of a mode it is bigger: more confetti and a golden rain, fireworks and "MODE
// COMPLETE!". It draws on its own full-screen layer above the HUD
// and below the panels, and takes no taps.
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/object.h"

namespace PairuGame {

class Celebration : public engine::Component {
 public:
  /// Starts the celebration of a level (or, with `modeComplete`, of a whole mode).
  void play(bool modeComplete);
  bool playing() const { return playing_; }
  /// Seconds from the start until the last of it is gone.
  static constexpr float kLength = 2.6f;

 protected:
  void frame(float dt) override;

 private:
  engine::Vec2 area() const;
  void shootConfetti(int count);
  void rain(int count);
  void burst(engine::Vec2 at, size_t colourSet);
  float random(float lo, float hi);

  std::vector<float> bursts_;  ///< when the fireworks go off
  size_t nextBurst_ = 0, nextWhistle_ = 0;
  float age_ = 0;
  bool playing_ = false, mode_ = false, calledOut_ = false, shot_ = false;
  uint32_t noise_ = 0x2545F491u;
};

}  // namespace PairuGame
