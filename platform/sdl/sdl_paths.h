#pragma once
// Where the game keeps its files on this device.
#include <string>

namespace engine {

/// The store file in the per-user data folder SDL picks for the studio and game; when SDL
/// cannot give one, $HOME/.local/share/pairu/progress.db.
std::string defaultStorePath();

}  // namespace engine
