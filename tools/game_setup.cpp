#include "tools/game_setup.h"

#include "game/app_config.h"
#include "platform/engine.h"
#include "screens/scenes.h"

namespace PairuGame {

void setUpGame(engine::Engine& engine) {
  engine.device().version = PAIRU_VERSION;
  std::string packageId = loadAppConfig(defaultAppConfigPath()).packageId;
  if (!packageId.empty()) engine.device().packageId = packageId;
  registerScenes(engine);
}

}  // namespace PairuGame
