#include "screens/scenes.h"

#include "platform/engine.h"
#include "screens/home_scene.h"
#include "screens/play_scene.h"
#include "screens/startup_scene.h"
#include "screens/ui_factory.h"

namespace PairuGame {

void registerScenes(engine::Engine& engine) {
  ui::registerSprites();
  engine.addScene("Startup", [](engine::Engine& e) { buildStartupScene(e); });
  engine.addScene("HomeP", [](engine::Engine& e) { buildHomeScene(e, false); });
  engine.addScene("HomeL", [](engine::Engine& e) { buildHomeScene(e, true); });
  engine.addScene("PlayP", [](engine::Engine& e) { buildPlayScene(e); });
}

}  // namespace PairuGame
