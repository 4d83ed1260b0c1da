#pragma once
// The reset button's behaviour: erases everything the game has stored.
#include "platform/component.h"

namespace PairuGame {

class Reset : public engine::Component {
 public:
  /// Click, then delete every key of the store: progress, scores, stocks, video flags and
  /// the stored orientation.
  void ResetAll();
};

}  // namespace PairuGame
