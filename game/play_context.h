#pragma once
// What a component of the play scene works with: the game driver and the board in play.
// The scene builder hands the driver to the boards it makes and to the screens; a board
// takes itself in when it comes to life, tells the driver, and hands the context to every
// tile and effect it makes, so they look nothing up. Parts built before a level is switched
// on (the HUD, the panels) learn the board through the driver. The published Instance
// fields stay for the readers that name them. A reference reads empty once its target is gone.
#include "platform/handle.h"

namespace PairuGame {

class GameManager;
class HandleGameplay;

struct PlayContext {
  engine::Ref<GameManager> game;
  engine::Ref<HandleGameplay> board;

  /// The board in play: the one handed over, else the one the driver plays on; null before
  /// a level is switched on.
  HandleGameplay* boardInPlay() const;
};

}  // namespace PairuGame
