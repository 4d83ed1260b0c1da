/*
 * Stamps the engine's device with the game's version and package id, then registers the scenes.
 */
#include "app/game_setup.h"

#include "platform/engine.h"
#include "screens/scenes.h"

namespace PairuGame {

void setUpGame(engine::Engine& engine) {
  engine.device().version = PAIRU_VERSION;
  engine.device().packageId = "com.pairustudio.pairu";
  registerScenes(engine);
}

}  // namespace PairuGame
