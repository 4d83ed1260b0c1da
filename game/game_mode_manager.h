#pragma once
// Switches on the one mode object of the play scene that plays the chosen mode.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace PairuGame {

class GameModeManager : public engine::Component {
 public:
  engine::Ref<engine::Object> _ClassicEasy, _ClassicMedium, _ClassicHard, ArcadeNoMistake, ArcadeExplosion,
      ArcadeTimeChallenge;

  /// Switches every mode object off, then on the one of GlobalValue::gameMode.
  void CheckMode();

 protected:
  void onCreate() override;
};

}  // namespace PairuGame
