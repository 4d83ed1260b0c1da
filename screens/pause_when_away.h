#pragma once
// A level in play pauses when the game goes away (the window loses the focus or is
// minimised, the phone's app goes to the background), as the pause button would pause it:
// the clock stops and the pause panel waits for the player's return. Away before play, or
// once paused or over, changes nothing.
#include "game/play_context.h"
#include "platform/component.h"

namespace PairuGame {

class PauseWhenAway : public engine::Component {
 public:
  /// The driver it pauses, handed over when the scene is built.
  void setPlay(const PlayContext& play) { play_ = play; }

 protected:
  void onApplicationPause(bool paused) override;

 private:
  PlayContext play_;
};

}  // namespace PairuGame
