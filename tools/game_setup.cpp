/*
 * Stamps the version and package id on the engine's device, registers the scenes, and opens
 * offscreen windows that draw with the game's own font file.
 */
#include "tools/game_setup.h"

#include "game/app_config.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/sdl/sdl_window.h"
#include "screens/scenes.h"

namespace PairuGame {

void setUpGame(engine::Engine& engine) {
  engine.device().version = PAIRU_VERSION;
  std::string packageId = loadAppConfig(defaultAppConfigPath()).packageId;
  // An empty packageId in the config leaves the device's value as it was.
  if (!packageId.empty()) engine.device().packageId = packageId;
  registerScenes(engine);
}

std::string gameFontPath() { return engine::Assets::path("fonts/game_font.ttf"); }

std::unique_ptr<engine::sdl::SdlWindow> openOffscreenWindow(int width, int height) {
  engine::sdl::WindowOptions wo;
  wo.width = width;
  wo.height = height;
  wo.offscreen = true;
  wo.fontPath = gameFontPath();
  return engine::sdl::SdlWindow::open(wo);
}

}  // namespace PairuGame
