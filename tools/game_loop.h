#pragma once
// The windowed game: the SDL window and sound on the engine, driven in real time.
#include "tools/game_options.h"

namespace PairuGame {

/// Exit status 3 means no window could be opened (no display).
int runGame(const GameOptions& options);

/// Chooses the mode (and, when asked, the level to play, with the mode's stocks on a store
/// that holds none) on the running engine before the first scene. "" when done, else what is
/// wrong with the options.
std::string applyModeOptions(const GameOptions& options);

/// The line a run that keeps its progress in memory starts with; "" for a player's run.
std::string designerStoreNotice(const GameOptions& options);

}  // namespace PairuGame
