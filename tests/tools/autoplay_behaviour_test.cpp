// The bot on screen: it plays the level, and goes on to the next one when it is won.
#include "tools/autoplay_behaviour.h"

#include <gtest/gtest.h>

#include "game/game_content.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "platform/headless/headless_host.h"
#include "platform/random.h"
#include "tools/game_setup.h"

using namespace PairuGame;

TEST(AutoplayBehaviour, PlaysALevelAndGoesOnToTheNext) {
  GameContent::reset();
  engine::HeadlessHost host;
  setUpGame(host.engine());
  // A fixed seed makes the run repeatable.
  engine::Random::seed(4);
  GlobalValue::gameMode = GameMode::ClassicEasy;
  host.engine().loadSceneNow("PlayP");
  engine::Object& kept = host.engine().createObject("Autoplay");
  // Going on to level 2 loads the scene again, and the bot's object has to survive that to keep
  // playing.
  host.engine().keepAcrossLoads(kept);
  kept.addComponent<AutoplayBehaviour>();
  bool won = false;
  // At most 600 steps of half a second, 300 seconds of game time, ending early once the win was
  // seen and level 2 is current.
  for (int k = 0; k < 600 && !(won && GameManager::Instance->CurrentLevel == 2); ++k) {
    host.advance(0.5);
    // Remembers the win, because the state is back at Menu in the next scene.
    won |= GameManager::Instance->State == GameManager::GameState::GameSuccess;
  }
  EXPECT_TRUE(won);
  EXPECT_EQ(GameManager::Instance->CurrentLevel, 2);
  EXPECT_EQ(GameManager::Instance->State, GameManager::GameState::Menu) << "a fresh scene for level 2";
}
