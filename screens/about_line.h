#pragma once
// The About line: who made the tile pictures and under which licence, as the first line of
// the tiles' attribution file says, so the credit on screen never drifts from the art.
#include <string>

namespace PairuGame {

/// The first line of the attribution file at `path`; empty (logged) when it cannot be read.
std::string readAboutLine(const std::string& path);
/// The game's About line, read once from the assets' tiles/ATTRIBUTION.md.
const std::string& aboutLine();

}  // namespace PairuGame
