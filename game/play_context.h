#pragma once
// What a component of the play scene works with: the game driver and the board in play.
// The board takes the driver when it comes to life and hands the context to every tile it
// makes, so the tiles look nothing up; the published Instance fields stay for the readers
// that name them. A reference reads empty once its target is gone.
#include "platform/handle.h"

namespace PairuGame {

class GameManager;
class HandleGameplay;

struct PlayContext {
  engine::Ref<GameManager> game;
  engine::Ref<HandleGameplay> board;
};

}  // namespace PairuGame
