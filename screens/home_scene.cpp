#include "screens/home_scene.h"

#include "platform/engine.h"
#include "screens/ui_factory.h"

namespace PairuGame {

void buildHomeScene(engine::Engine& engine, bool /*landscape*/) {
  ui::makeCamera(engine, engine::Color::rgb(28, 36, 64));
  ui::makeCanvas(engine);
}

}  // namespace PairuGame
