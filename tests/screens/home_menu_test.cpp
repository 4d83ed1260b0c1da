// The home screen controller: its faces, switches, mode openers, orientation switch and links.
#include "screens/home_menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "game/global_value.h"
#include "platform/headless/headless_host.h"
#include "platform/log.h"
#include "screens/ui_factory.h"

using namespace PairuGame;

namespace {

// Tests the home screen controller on a small hand-built scene, with a headless host standing in
// for device, store and audio. Each test calls load(), which builds the scene, runs one tick and
// discards the sounds and load requests of start-up, so later checks see what the test itself
// caused. Handlers are then called directly, and their effects are read from the global settings,
// the panels, the recorded click volumes, the opened addresses and the engine's load requests. The
// sound and mode settings are global, so they are put back after each test.
engine::ClipRef clip(const std::string& name) {
  auto c = std::make_shared<engine::AudioClip>();
  c->name = name;
  c->samples.assign(8, 0);
  return c;
}

struct HomeMenuTest : ::testing::Test {
  engine::HeadlessHost host;
  engine::Engine& e = host.engine();
  std::vector<std::string> opened, errors;
  int sink = 0;
  /// Applied to the menu while the scene is built.
  std::function<void(HomeMenu&)> configure = [](HomeMenu&) {};

  void SetUp() override {
    // Collects error lines so the link tests can check refusals. The sink captures this fixture,
    // so TearDown must remove it before the fixture goes away.
    sink = engine::Log::addSink([this](bool isError, const std::string& line) {
      if (isError) errors.push_back(line);
    });
    host.device().version = "9.8.7-test";
    host.device().openAddress = [this](const std::string& a) {
      opened.push_back(a);
      return true;
    };
    e.addScene("Home", [this](engine::Engine& eng) { build(eng); });
    // Empty scenes are enough here: the tests check which scene is asked for, not what it holds.
    for (const char* name : {"HomeP", "HomeL", "PlayP"}) e.addScene(name, [](engine::Engine&) {});
  }
  void TearDown() override {
    engine::Log::removeSink(sink);
    GlobalValue::isMusic = GlobalValue::isSound = true;
    GlobalValue::gameMode = GameMode::ClassicEasy;
  }
  void build(engine::Engine& eng) {
    auto& sm = eng.createObject("SoundManager").addComponent<SoundManager>();
    sm.musics = {clip("tune")};
    sm.soundClick = clip("soundClick");
    auto& menu = eng.createObject("HomeMenu").addComponent<HomeMenu>();
    engine::Object& canvas = ui::makeCanvas(eng);
    menu.UI = &ui::makeFill(eng, canvas, "UI");
    menu.Classic = &ui::makeFill(eng, canvas, "Classic");
    menu.Arcade = &ui::makeFill(eng, canvas, "Arcade");
    menu.Loading = &ui::makeFill(eng, canvas, "Loading");
    menu.Music = &ui::addImage(ui::makeFill(eng, canvas, "Music"), "?");
    menu.Sound = &ui::addImage(ui::makeFill(eng, canvas, "Sound"), "?");
    menu.version = &ui::addLabel(ui::makeFill(eng, canvas, "Version"), "", 30);
    // The main face starts hidden, so a test that finds it shown proves the controller turned it
    // on.
    menu.UI->setActive(false);
    // Runs last, so a test's settings replace the defaults before the controller's first tick.
    configure(menu);
  }
  HomeMenu& load() {
    e.loadSceneNow("Home");
    host.advance(0.02);
    host.audio().clearEvents();
    e.takeLoadRequests();
    return *e.findFirst<HomeMenu>();
  }
  // Returns the volumes of the click sounds since the last call and clears the record, so a
  // repeated call reports new clicks alone. An empty result means no click was played, while a
  // volume of 0 means one was played silently.
  std::vector<float> clickVolumes() {
    std::vector<float> v;
    for (auto& ev : host.audio().events())
      if (ev.what == "oneshot" && ev.clip == "soundClick") v.push_back(ev.volume);
    host.audio().clearEvents();
    return v;
  }
  static bool shown(const engine::Ref<engine::Object>& o) { return o->activeSelf(); }
};

TEST_F(HomeMenuTest, OpensOnTheMainFaceWithSwitchesAndVersionShown) {
  // The settings must be in place before load(), since the controller reads them as it starts.
  GlobalValue::isMusic = false;
  GlobalValue::isSound = false;
  HomeMenu& m = load();
  EXPECT_TRUE(shown(m.UI));
  EXPECT_FALSE(shown(m.Classic));
  EXPECT_FALSE(shown(m.Arcade));
  EXPECT_FALSE(shown(m.Loading));
  EXPECT_EQ(m.Music->sprite, m.musicOff);
  EXPECT_EQ(m.Sound->sprite, m.soundOff);
  EXPECT_EQ(SoundManager::MusicVolume(), 0);
  EXPECT_EQ(m.version->text, "v9.8.7-test");
}

TEST_F(HomeMenuTest, MusicOnAtStartGivesTheManagersMusicLevel) {
  HomeMenu& m = load();
  EXPECT_EQ(m.Music->sprite, m.musicOn);
  EXPECT_EQ(m.Sound->sprite, m.soundOn);
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.7f);
}

// The order shows in the click's volume: switching off first makes that click play at 0, and
// switching on first makes the next one play at 1.
TEST_F(HomeMenuTest, TurnSoundSwitchesBeforeItClicks) {
  HomeMenu& m = load();
  m.TurnSound();
  EXPECT_FALSE(GlobalValue::isSound);
  EXPECT_EQ(m.Sound->sprite, m.soundOff);
  EXPECT_EQ(SoundManager::SoundVolume(), 0);
  EXPECT_EQ(clickVolumes(), std::vector<float>{0});  // already silent
  m.TurnSound();
  EXPECT_TRUE(GlobalValue::isSound);
  EXPECT_EQ(m.Sound->sprite, m.soundOn);
  EXPECT_EQ(clickVolumes(), std::vector<float>{1});  // heard at once
}

TEST_F(HomeMenuTest, TurnMusicClicksThenSwitches) {
  HomeMenu& m = load();
  m.TurnMusic();
  EXPECT_FALSE(GlobalValue::isMusic);
  EXPECT_EQ(m.Music->sprite, m.musicOff);
  EXPECT_EQ(SoundManager::MusicVolume(), 0);
  // Music and sound have separate volumes, so the click is at full volume although the music has
  // just gone silent.
  EXPECT_EQ(clickVolumes(), std::vector<float>{1});
  m.TurnMusic();
  EXPECT_EQ(m.Music->sprite, m.musicOn);
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.7f);
}

TEST_F(HomeMenuTest, EachModeOpenerShowsLoadingAndLoadsThePlaySceneFiveSecondsLater) {
  struct Case {
    void (HomeMenu::*open)();
    GameMode mode;
  };
  for (const Case& c : {Case{&HomeMenu::OpenClassicEasy, GameMode::ClassicEasy},
                        Case{&HomeMenu::OpenClassicMedium, GameMode::ClassicMedium},
                        Case{&HomeMenu::OpenClassicHard, GameMode::ClassicHard},
                        Case{&HomeMenu::OpenArcadeNoMistake, GameMode::NoMistake},
                        Case{&HomeMenu::OpenArcadeExplosion, GameMode::Explosion},
                        Case{&HomeMenu::OpenArcadeTimeChallenge, GameMode::TimeChallenge}}) {
    // Starts from a mode that none of the cases selects, so an opener that fails to set its own is
    // caught even for ClassicEasy, the mode TearDown restores.
    GlobalValue::gameMode = GameMode::Gravity;
    HomeMenu& m = load();
    (m.*c.open)();
    EXPECT_EQ(GlobalValue::gameMode, c.mode);
    EXPECT_TRUE(shown(m.Loading));
    EXPECT_EQ(clickVolumes().size(), 1u);
    // The request must be absent at 4.98 s and present at 5.04 s, which brackets the five-second
    // wait.
    host.advance(4.98);
    EXPECT_TRUE(e.takeLoadRequests().empty());
    host.advance(0.06);
    EXPECT_EQ(e.takeLoadRequests(), std::vector<std::string>{"PlayP"});
    EXPECT_EQ(e.activeSceneName(), "PlayP");
  }
}

TEST_F(HomeMenuTest, RotateSwapsPortraitAndLandscapeStoresItAndLoadsTheHomeScene) {
  struct Case {
    engine::ScreenOrientation from, to;
    const char* stored;
    const char* scene;
  };
  for (const Case& c : {Case{engine::ScreenOrientation::Portrait, engine::ScreenOrientation::LandscapeLeft,
                             "LandscapeLeft", "HomeL"},
                        Case{engine::ScreenOrientation::LandscapeLeft, engine::ScreenOrientation::Portrait,
                             "Portrait", "HomeP"}}) {
    // Set before the scene loads, as the button chooses the new orientation from the current one.
    host.device().setOrientation(c.from);
    HomeMenu& m = load();
    m.RotateScreenBtn();
    EXPECT_EQ(host.device().orientation, c.to);
    EXPECT_EQ(host.store().getString("Screen"), c.stored);
    EXPECT_TRUE(clickVolumes().empty());
    // The turn and the stored value come at once, but the scene change waits about half a second:
    // nothing at 0.48 s, loaded by 0.54 s.
    host.advance(0.48);
    EXPECT_TRUE(e.takeLoadRequests().empty());
    host.advance(0.06);
    EXPECT_EQ(e.takeLoadRequests(), std::vector<std::string>{c.scene});
  }
}

TEST_F(HomeMenuTest, RotateLeavesOtherOrientationsAlone) {
  host.device().setOrientation(engine::ScreenOrientation::PortraitUpsideDown);
  HomeMenu& m = load();
  m.RotateScreenBtn();
  // Starts the delayed load by hand as well, to show that it too does nothing in an orientation
  // other than the two handled. One second is well past its wait.
  m.startRoutine(m.LoadScreenRotate("X"));
  host.advance(1);
  EXPECT_EQ(host.device().orientation, engine::ScreenOrientation::PortraitUpsideDown);
  EXPECT_FALSE(host.store().hasKey("Screen"));
  EXPECT_TRUE(e.takeLoadRequests().empty());
}

TEST_F(HomeMenuTest, StoreLinksEscapeTheirValue) {
  configure = [](HomeMenu& m) {
    m.storeAddress = "https://store.example";
    m.developerName = "A&B Studio#1";
  };
  host.device().packageId = "com.example.game";
  HomeMenu& m = load();
  m.RateGame();
  EXPECT_EQ(clickVolumes().size(), 1u);
  m.MoreGame();
  EXPECT_TRUE(clickVolumes().empty());
  // The developer name goes into a query value, so its ampersand, space and hash must be escaped;
  // left raw, the ampersand would end the value and the hash would start a fragment.
  EXPECT_EQ(opened,
            (std::vector<std::string>{"https://store.example/store/apps/details?id=com.example.game",
                                      "https://store.example/store/apps/developer?id=A%26B%20Studio%231"}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(HomeMenuTest, SocialLinksOpenOnlyWhenSafe) {
  configure = [](HomeMenu& m) { m.twitterLink = "https://tw.example/pairu"; };
  HomeMenu& m = load();
  m.Facebook();  // still the placeholder: refused
  // Facebook clicks even though its link is refused, whereas Twitter below opens its link without
  // a click.
  EXPECT_EQ(clickVolumes().size(), 1u);
  m.Twitter();
  EXPECT_TRUE(clickVolumes().empty());
  m.twitterLink = "file:///etc/passwd";
  m.Twitter();
  // The file address is not opened, so the list still holds just the earlier web link, and the
  // refusal is logged as a second error.
  EXPECT_EQ(opened, std::vector<std::string>{"https://tw.example/pairu"});
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("'your facebook link'"), std::string::npos);
  EXPECT_NE(errors[1].find("'file:///etc/passwd'"), std::string::npos);
}

// No configure step is set, so the store address keeps its default and both buttons must log an
// error instead of opening an address.
TEST_F(HomeMenuTest, UnconfiguredStoreOpensNothingAndSaysSo) {
  HomeMenu& m = load();
  m.RateGame();
  m.MoreGame();
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("no store address"), std::string::npos);
}

}  // namespace
