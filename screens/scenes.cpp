#include "screens/scenes.h"

#include <memory>

#include "game/app_config.h"
#include "platform/engine.h"
#include "screens/ad_placement_object.h"
#include "screens/home_scene.h"
#include "screens/play_scene.h"
#include "screens/startup_scene.h"
#include "screens/ui_factory.h"

namespace PairuGame {

void registerScenes(engine::Engine& engine) {
  ui::registerSprites();
  auto config = std::make_shared<const AppConfig>(loadAppConfig(defaultAppConfigPath()));
  // Every scene brings the ad placements first, so they are there when the scene's own
  // controllers start; the first copy made carries on and the later ones remove themselves.
  auto add = [&engine, config](const char* name, std::function<void(engine::Engine&)> build) {
    engine.addScene(name, [config, build = std::move(build)](engine::Engine& e) {
      addAdPlacementObject(e, *config);
      build(e);
    });
  };
  add("Startup", [](engine::Engine& e) { buildStartupScene(e); });
  add("HomeP", [](engine::Engine& e) { buildHomeScene(e, false); });
  add("HomeL", [](engine::Engine& e) { buildHomeScene(e, true); });
  add("PlayP", [config](engine::Engine& e) { buildPlayScene(e, *config); });
}

}  // namespace PairuGame
