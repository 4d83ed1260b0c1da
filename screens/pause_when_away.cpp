#include "screens/pause_when_away.h"

#include "game/game_manager.h"

namespace PairuGame {

void PauseWhenAway::onApplicationPause(bool paused) {
  auto* gm = play_.game.get();
  // Only while the clock runs: the pause toggle would otherwise resume a halted level.
  if (!paused || !gm || gm->State != GameManager::GameState::Playing || !gm->isPlaying) return;
  // The driver's own pause, without the button's click: nobody pressed anything.
  gm->Pause();
}

}  // namespace PairuGame
