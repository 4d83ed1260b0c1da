// Compiled as a file of board/: the board may use the game driver and the engine.
#include "board/handle_gameplay.h"
#include "game/game_manager.h"
#include "platform/engine.h"
