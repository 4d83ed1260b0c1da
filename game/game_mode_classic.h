#pragma once
// One play mode of the play scene: its name, its description, its starting stocks and its
// level templates. When it starts it loads the mode's stored progress into the driver and
// switches on the template of the level to play.
#include <string>
#include <vector>

#include "game/i_listener.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace PairuGame {

class GameMode_Classic : public engine::Component, public IListener {
 public:
  std::string GameModeName = "Game Mode";
  std::string Message = "Message of the game mode";
  /// Level n is element n − 1; every template starts switched off.
  std::vector<engine::Ref<engine::Object>> Levels;
  int Hint = 9;
  int Swap = 15;

  /// Switches on the template of the driver's CurrentLevel (bounded to the list).
  void CheckLevel();

 protected:
  void onStart() override;
};

}  // namespace PairuGame
