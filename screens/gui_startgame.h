#pragma once
// The start panel's contents: the mode, the level and the mode's message, filled when the
// panel first shows (the mode object has filled the driver by then).
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/label.h"

namespace PairuGame {

class GUI_STARTGAME : public engine::Component {
 public:
  engine::Ref<engine::Label> mode, level, message;

 protected:
  void onStart() override;
};

}  // namespace PairuGame
