/*
 * Copies the mode, level number and message from the game driver into their labels once, at start;
 * without a driver the labels keep their text.
 */
#include "screens/gui_startgame.h"

#include <string>

#include "game/game_manager.h"

namespace PairuGame {

void GUI_STARTGAME::onStart() {
  auto* gm = play_.game.get();
  if (!gm) return;
  if (auto* l = mode.get()) l->text = gm->GameMode;
  if (auto* l = level.get()) l->text = "Level: " + std::to_string(gm->CurrentLevel);
  if (auto* l = message.get()) l->text = gm->Message;
}

}  // namespace PairuGame
