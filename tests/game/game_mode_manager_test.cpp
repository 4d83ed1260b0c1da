// Choosing the mode object of the play scene from the mode picked on the home screen.
#include "game/game_mode_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/global_value.h"
#include "platform/headless/headless_host.h"

using namespace PairuGame;

TEST(GameModeManager, SwitchesOnTheOneModeObjectOfTheChosenMode) {
  // Mode 3 has no object of its own here and 42 is no mode at all; both fall back to _ClassicEasy,
  // so the scene is never left without a mode object.
  const std::pair<int, const char*> table[] = {
      {0, "_ClassicEasy"},    {1, "_ClassicMedium"},      {2, "_ClassicHard"},    {3, "_ClassicEasy"},
      {4, "ArcadeExplosion"}, {5, "ArcadeTimeChallenge"}, {6, "ArcadeNoMistake"}, {42, "_ClassicEasy"}};
  for (auto [mode, expected] : table) {
    // A new host per case keeps the objects switched on or off for one mode from affecting the
    // next.
    engine::HeadlessHost host;
    std::map<std::string, engine::Object*> objects;
    host.engine().addScene("PlayP", [&](engine::Engine& e) {
      auto& manager = e.createObject("GameModeManager").addComponent<GameModeManager>();
      for (const char* name : {"_ClassicEasy", "_ClassicMedium", "_ClassicHard", "ArcadeNoMistake",
                               "ArcadeExplosion", "ArcadeTimeChallenge"})
        objects[name] = &e.createObject(name);
      manager._ClassicEasy = objects["_ClassicEasy"];
      manager._ClassicMedium = objects["_ClassicMedium"];
      manager._ClassicHard = objects["_ClassicHard"];
      manager.ArcadeNoMistake = objects["ArcadeNoMistake"];
      manager.ArcadeExplosion = objects["ArcadeExplosion"];
      manager.ArcadeTimeChallenge = objects["ArcadeTimeChallenge"];
    });
    // The choice is set before the load because the manager acts on it as the scene starts.
    GlobalValue::Mode(static_cast<GameMode>(mode));
    host.engine().loadSceneNow("PlayP");
    // Checking all six objects, not just the expected one, also catches a second mode left active.
    for (auto& [name, obj] : objects)
      EXPECT_EQ(obj->activeSelf(), name == expected) << "mode " << mode << " " << name;
  }
  // The chosen mode outlives the host, so it is put back to keep this test from steering later
  // ones.
  GlobalValue::Mode(GameMode::ClassicEasy);
}
