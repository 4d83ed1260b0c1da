#include "screens/play_scene.h"

#include "platform/engine.h"
#include "screens/ui_factory.h"

namespace PairuGame {

// The play scene's camera and canvas; the game objects come with the game flow.
void buildPlayScene(engine::Engine& engine) {
  ui::makeCamera(engine, engine::Color::rgb(28, 36, 64));
  ui::makeCanvas(engine);
}

}  // namespace PairuGame
