#pragma once
// The animated "LOADING" label of a loading overlay. The cycle starts afresh each time the
// overlay is shown and ends when it is hidden.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/label.h"
#include "platform/routine.h"

namespace PairuGame {

class Loading : public engine::Component {
 public:
  engine::Ref<engine::Label> text;
  float time = 0.25f;  ///< seconds each step is held

  /// "LOADING", then one to three dots on a second line, one step per `time`, endlessly.
  engine::Routine LoadingCo();

 protected:
  void onEnable() override;
};

}  // namespace PairuGame
