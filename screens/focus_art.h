#pragma once
// The marks of keyboard play, drawn by the game at the size they are shown at: a glowing
// outline round the focused button and the board cursor's frame round a cell. Made once per
// shape and kept in the sprite registry.
#include <string>

namespace PairuGame {

/// The sprite of a glowing rounded outline `width` x `height` (canvas units) whose corner
/// radius is `radius`: a bright core line with a soft glow on both sides, both of them inside
/// the picture. `style` 0 is the focus ring, 1 the board cursor.
std::string outlineSprite(int width, int height, float radius, int style);

}  // namespace PairuGame
