#pragma once
// A level in play pauses when the game goes away (the window loses the focus or is
// minimised, the phone's app goes to the background), as the pause button would pause it:
// the clock stops and the pause panel waits for the player's return. Away before play, or
// once paused or over, changes nothing.
#include "platform/component.h"

namespace PairuGame {

class PauseWhenAway : public engine::Component {
 protected:
  void onApplicationPause(bool paused) override;
};

}  // namespace PairuGame
