#pragma once
// Runs the autoplay bot in the windowed game (`pairu --autoplay`), so that a designer can
// watch the levels being played: a move every half second of game time, and when a level
// ends, on to the next one (or the same one again after a loss) through the panels' buttons.
// Put it on an object kept across scene loads.
#include "platform/component.h"
#include "tools/autoplay_bot.h"

namespace PairuGame {

class AutoplayBehaviour : public engine::Component {
 public:
  float moveInterval = 0.5f;  ///< seconds of game time between two moves
  float endPause = 2.5f;      ///< seconds the end panel stays before the bot goes on
  bool goOn = true;           ///< go on to the next level (or retry) when a level ends

 protected:
  void frame(float dt) override;

 private:
  void onLevelEnd();
  AutoplayBot bot_;
  float sinceMove_ = 0;
  float sinceEnd_ = 0;
  bool endHandled_ = false;
};

}  // namespace PairuGame
