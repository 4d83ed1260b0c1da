#pragma once
// The start panel's contents: the mode, the level and the mode's message, filled when the
// panel first shows (the mode object has filled the driver by then).
#include "game/play_context.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/label.h"

namespace PairuGame {

class GUI_STARTGAME : public engine::Component {
 public:
  /// The driver this works for, handed over when the scene is built.
  void setPlay(const PlayContext& play) { play_ = play; }
  engine::Ref<engine::Label> mode, level, message;

 protected:
  void onStart() override;

 private:
  PlayContext play_;
};

}  // namespace PairuGame
