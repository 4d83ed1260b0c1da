/*
 * Looks the board up anew on each call, so the driver's board takes over once the held one is
 * gone.
 */
#include "game/play_context.h"

#include "game/game_manager.h"

namespace PairuGame {

HandleGameplay* PlayContext::boardInPlay() const {
  if (auto* b = board.get()) return b;
  auto* gm = game.get();
  return gm ? gm->board() : nullptr;
}

}  // namespace PairuGame
