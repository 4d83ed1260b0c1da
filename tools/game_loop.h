#pragma once
// The windowed game: the SDL window and sound on the engine, driven in real time.
#include "tools/game_options.h"

namespace PairuGame {

/// Exit status 3 means no window could be opened (no display).
int runGame(const GameOptions& options);

}  // namespace PairuGame
