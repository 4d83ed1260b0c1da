#pragma once
// What both the windowed game and the QA driver do before the first scene: device facts and
// the scenes; and the font and the offscreen window every runner draws with.
#include <memory>
#include <string>

namespace engine {
class Engine;
namespace sdl {
class SdlWindow;
}
}  // namespace engine

namespace PairuGame {

void setUpGame(engine::Engine& engine);
/// The font every text of the game is drawn with.
std::string gameFontPath();
/// A window of `width` x `height` that draws into memory with the game's font, or null.
std::unique_ptr<engine::sdl::SdlWindow> openOffscreenWindow(int width, int height);

}  // namespace PairuGame
