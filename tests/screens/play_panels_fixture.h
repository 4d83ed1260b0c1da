#pragma once
// A play scene with the driver, the HUD and every panel but no board: enough to drive the
// panel flow, the HUD's clock and the star bar straight from the driver's figures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/game_manager.h"
#include "game/global_value.h"
#include "platform/engine.h"
#include "platform/headless/headless_host.h"
#include "platform/log.h"
#include "screens/gui_ui.h"
#include "screens/menu_manager.h"
#include "screens/play_panels.h"
#include "screens/ui_factory.h"

namespace PairuGame::testing {

struct PlayPanelsFixture : ::testing::Test {
  engine::HeadlessHost host;
  engine::Engine& e = host.engine();
  GameManager* gm = nullptr;
  MenuManager* menu = nullptr;
  GUI_UI* hud = nullptr;
  std::vector<std::string> log;
  int sink = 0;
  bool savedMusic = GlobalValue::isMusic, savedSound = GlobalValue::isSound;

  /// Loads the scene on a screen of `width` x `height` and runs its first tick.
  void load(int width = 1080, int height = 1920) {
    host.setScreen(width, height);
    if (e.sceneIndex("PlayP") < 0) addScenes();
    ASSERT_TRUE(e.loadSceneNow("PlayP"));
    e.advance(0.02);
    gm = GameManager::Instance.get();
    menu = MenuManager::Instance.get();
    hud = GUI_UI::instance.get();
    ASSERT_TRUE(gm && menu && hud);
  }
  /// Runs first in every scene the fixture builds (a test adds the scene's ad placements).
  std::function<void(engine::Engine&)> sceneExtras;
  void addScenes() {
    e.addScene("PlayP", [this](engine::Engine& eng) {
      if (sceneExtras) sceneExtras(eng);
      ui::makeCamera(eng, engine::Color::black());
      auto& driver = eng.createObject("GameManager").addComponent<GameManager>();
      driver.GameMode = "Classic Easy";
      driver.CurrentLevel = 3;
      driver.TotalLevel = 10;
      engine::Object& canvas = ui::makeCanvas(eng);
      buildPlayPanels(eng, canvas, PlayContext{&driver, nullptr});
    });
    e.addScene("HomeP", [this](engine::Engine& eng) {
      if (sceneExtras) sceneExtras(eng);
    });
  }
  void SetUp() override {
    sink = engine::Log::addSink([this](bool, const std::string& line) { log.push_back(line); });
  }
  void TearDown() override {
    engine::Log::removeSink(sink);
    GlobalValue::isMusic = savedMusic;
    GlobalValue::isSound = savedSound;
  }
  /// Play running, as after the Play button.
  void play() {
    menu->PlayGame();
    e.advance(0.02);
  }
  static bool shown(const engine::Ref<engine::Object>& panel) {
    return panel.get() && panel->activeInHierarchy();
  }
  static std::string text(const engine::Ref<engine::Label>& label) {
    return label.get() ? label->text : "<none>";
  }
};

}  // namespace PairuGame::testing
