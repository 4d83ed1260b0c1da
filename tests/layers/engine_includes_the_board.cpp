// Compiled as a file of platform/: the engine knows nothing of the game.
#include "board/handle_gameplay.h"
