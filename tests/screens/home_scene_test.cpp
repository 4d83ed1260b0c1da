// The start-up and home scenes as a player meets them: every picture exists, every button
// does something, the sub-panels lead back, the reset asks first, and taps land where the
// buttons are drawn in both orientations.
#include "screens/home_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/headless/headless_host.h"
#include "platform/image.h"
#include "platform/sprites.h"
#include "screens/home_menu.h"
#include "screens/startup_scene.h"
#include "screens/ui_factory.h"

using namespace PairuGame;

namespace {

// Builds the real start-up and home scenes on a headless host and uses them as a player would, by
// button, key and tap. Objects are looked up by name through the engine's find, which skips hidden
// ones, so a name that is found is also on show. That is how shown() works, and why one name such
// as BackButton can serve several panels. Scenes follow one another through the engine's own
// loading, so the tests advance time past the built-in waits and then check which scene is active.
struct HomeSceneTest : ::testing::Test {
  engine::HeadlessHost host;
  engine::Engine& e = host.engine();
  void SetUp() override {
    // The scene builders refer to pictures by name, and the first test looks those names up in
    // this registry.
    ui::registerSprites();
    e.addScene("Startup", [](engine::Engine& eng) { buildStartupScene(eng); });
    e.addScene("HomeP", [](engine::Engine& eng) { buildHomeScene(eng, false); });
    e.addScene("HomeL", [](engine::Engine& eng) { buildHomeScene(eng, true); });
    // The play scene is left empty, as these tests check just that it is reached.
    e.addScene("PlayP", [](engine::Engine&) {});
    host.device().openAddress = [](const std::string&) { return true; };
  }
  void load(const std::string& scene) {
    e.loadSceneNow(scene);
    host.advance(0.04);
  }
  engine::Object& object(const std::string& name) {
    engine::Object* o = e.find(name);
    EXPECT_NE(o, nullptr) << name << " is not shown";
    return *o;
  }
  void click(const std::string& name) {
    auto* b = object(name).getComponent<engine::Button>();
    ASSERT_NE(b, nullptr) << name;
    // click() reports whether the press was taken, so a button that is present but refuses input
    // fails here.
    EXPECT_TRUE(b->click()) << name;
  }
  bool shown(const std::string& name) { return e.find(name) != nullptr; }
  /// Every object of the scene, hidden ones included.
  static void walk(engine::Object& o, std::vector<engine::Object*>& out) {
    // Lists a parent before its children and goes through children directly instead of by name,
    // which is what brings in hidden panels.
    out.push_back(&o);
    for (auto& c : o.children()) walk(*c, out);
  }
};

TEST_F(HomeSceneTest, EveryPictureIsRegisteredAndEveryButtonIsWired) {
  for (const char* scene : {"Startup", "HomeP", "HomeL"}) {
    e.loadSceneNow(scene);  // before anything starts, so every background is still there
    std::vector<engine::Object*> all;
    walk(e.sceneRoot(), all);
    for (engine::Object* o : all) {
      // Images with an empty sprite name are passed over, as they have no picture to look up.
      if (auto* img = o->getComponent<engine::Image>(); img && !img->sprite.empty()) {
        EXPECT_NE(engine::Sprites::find(img->sprite), nullptr)
            << scene << ": " << o->name() << " " << img->sprite;
      }
      if (auto* b = o->getComponent<engine::Button>()) {
        EXPECT_TRUE(bool(b->onClick)) << scene << ": " << o->name();
      }
    }
  }
}

TEST_F(HomeSceneTest, SubPanelsOpenFromTheMainFaceAndLeadBack) {
  load("HomeP");
  for (auto [opener, panel] : {std::pair{"ClassicButton", "Classic"}, std::pair{"ArcadeButton", "Arcade"}}) {
    click(opener);
    EXPECT_TRUE(shown(panel));
    EXPECT_FALSE(shown("UI"));
    click("BackButton");
    EXPECT_FALSE(shown(panel));
    EXPECT_TRUE(shown("UI"));
  }
}

TEST_F(HomeSceneTest, BackKeyLeavesASubPanelOrTheResetQuestion) {
  load("HomeP");
  click("ArcadeButton");
  EXPECT_TRUE(host.engine().keyPress({engine::Key::Escape}));
  EXPECT_TRUE(shown("UI"));
  EXPECT_FALSE(shown("Arcade"));
  click("ResetButton");
  EXPECT_TRUE(host.engine().keyPress({engine::Key::Back}));
  EXPECT_FALSE(shown("ResetConfirm"));
  EXPECT_TRUE(shown("UI"));
  // A false result means that no part of the scene used the key.
  EXPECT_FALSE(host.engine().keyPress({engine::Key::Escape})) << "the main face has no way back";
}

TEST_F(HomeSceneTest, TheKeysPillOpensTheListOfKeysAndTheBackKeyClosesIt) {
  load("HomeP");
  EXPECT_FALSE(shown("KeysCard"));
  click("KeysButton");
  EXPECT_TRUE(shown("KeysCard"));
  EXPECT_TRUE(host.engine().keyPress({engine::Key::Escape}));
  EXPECT_FALSE(shown("KeysCard"));
  click("KeysButton");
  EXPECT_TRUE(host.engine().keyPress({engine::Key::Return})) << "Enter presses the card's OK";
  EXPECT_FALSE(shown("KeysCard"));
  EXPECT_TRUE(shown("UI"));

  // The keyboard flag is set before the scene is loaded again, because the builder decides then
  // whether to add the button.
  host.device().keyboard = false;
  load("HomeP");
  EXPECT_FALSE(e.find("KeysButton")) << "no keys on a phone";
}

TEST_F(HomeSceneTest, ResetAsksBeforeItErasesEverything) {
  host.store().setInt("Classic EasyReach", 4);
  host.store().setString("Screen", "Portrait");
  load("HomeP");
  click("ResetButton");
  EXPECT_TRUE(shown("ResetConfirm"));
  click("KeepButton");
  EXPECT_FALSE(shown("ResetConfirm"));
  // Opening the question and declining it must leave both stored entries in place.
  EXPECT_EQ(host.store().entries().size(), 2u);
  click("ResetButton");
  click("EraseButton");
  EXPECT_FALSE(shown("ResetConfirm"));
  // The reset clears the stored screen orientation as well as the level progress.
  EXPECT_TRUE(host.store().entries().empty());
}

TEST_F(HomeSceneTest, RotateButtonTurnsOnceUntilTheNewSceneIsUp) {
  load("HomeP");
  click("RotateButton");
  // The first press has already turned the device, so a second one before the new scene arrives
  // would turn it straight back. The button must therefore refuse it.
  EXPECT_FALSE(object("RotateButton").getComponent<engine::Button>()->click());
  EXPECT_EQ(host.device().orientation, engine::ScreenOrientation::LandscapeLeft);
  // Long enough for the half-second wait before the rotated scene loads.
  host.advance(0.6);
  EXPECT_EQ(e.activeSceneName(), "HomeL");
  click("RotateButton");
  host.advance(0.6);
  EXPECT_EQ(e.activeSceneName(), "HomeP");
  EXPECT_EQ(host.device().orientation, engine::ScreenOrientation::Portrait);
}

TEST_F(HomeSceneTest, TapsReachTheButtonsWhereTheyAreDrawnInBothOrientations) {
  struct Case {
    const char* scene;
    int width, height;
    engine::Vec2 classicButton, easyButton;  // screen pixels, y down
  };
  for (const Case& c : {Case{"HomeP", 1080, 1920, {540, 850}, {540, 830}},
                        Case{"HomeL", 1920, 1080, {1382, 430}, {1382, 410}}}) {
    // The screen size is set before loading so that the layout, and with it the tap points, fits
    // this orientation.
    host.setScreen(c.width, c.height);
    load(c.scene);
    EXPECT_TRUE(e.tap(c.classicButton)) << c.scene;
    EXPECT_TRUE(shown("Classic")) << c.scene;
    EXPECT_TRUE(e.tap(c.easyButton)) << c.scene;
    EXPECT_TRUE(shown("Loading")) << c.scene;
    // The overlay takes every tap while the play scene loads.
    EXPECT_FALSE(e.tap(c.easyButton)) << c.scene;
    // The play scene loads five seconds after the mode is chosen.
    host.advance(5.1);
    EXPECT_EQ(e.activeSceneName(), "PlayP") << c.scene;
  }
}

TEST_F(HomeSceneTest, PortraitSceneOnAWideScreenIsLaidOutForIt) {
  // The game's Home button asks for "HomeP" whatever the orientation.
  host.setScreen(1920, 1080);
  load("HomeP");
  // This is the tap point of the Classic button in HomeL, so the portrait scene must have taken
  // the landscape layout from the screen's shape.
  EXPECT_TRUE(e.tap({1382, 430}));
  EXPECT_TRUE(shown("Classic"));
}

TEST_F(HomeSceneTest, StartupSceneOpensTheHomeScreen) {
  load("Startup");
  EXPECT_TRUE(shown("Logo"));
  // The start-up wait is random but at most 14 s, so this covers the longest one.
  host.advance(14.1);
  EXPECT_EQ(e.activeSceneName(), "HomeP");
  EXPECT_TRUE(shown("UI"));
}

}  // namespace
