// The start-up scene's behaviour: frame-rate policy, the dot cycle, the random wait before the
// home screen, the quick-start switch and the stored orientation.
#include "screens/loading_in_game.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/random.h"
#include "screens/ui_factory.h"

using namespace PairuGame;

namespace {

// Runs the start-up controller in a scene with one label and an empty home scene, stepping time in
// 0.02 s frames. The tests watch the label's text, the moment the home scene becomes active, and
// the device's frame-rate and orientation settings. The wait is drawn from the shared random
// generator, so tests that depend on it seed that first. The quick-start switch is static and is
// turned off after each test, or it would shorten the wait in later ones.
struct LoadingInGameTest : ::testing::Test {
  engine::HeadlessHost host;
  engine::Engine& e = host.engine();
  engine::Ref<engine::Label> dots;
  void SetUp() override {
    e.addScene("Startup", [this](engine::Engine& eng) {
      engine::Object& canvas = ui::makeCanvas(eng);
      engine::Object& text = ui::makeFill(eng, canvas, "Dots");
      dots = &ui::addLabel(text, "as built", 80);
      eng.createObject("Loader").addComponent<LoadingInGame>().loadingText = dots.get();
    });
    e.addScene("HomeP", [](engine::Engine&) {});
  }
  void TearDown() override { LoadingInGame::quickStart = false; }
  /// Seconds from the start-up scene's load to the home screen's (0.02 s steps).
  double secondsToHome() {
    e.loadSceneNow("Startup");
    // The limit of 1000 frames is 20 s, beyond the longest wait of 14 s, so -1 means the home
    // screen did not come.
    for (int frame = 1; frame <= 1000; ++frame) {
      host.advance(0.02);
      if (e.activeSceneName() == "HomeP") return frame * 0.02;
    }
    return -1;
  }
};

TEST_F(LoadingInGameTest, RunsTheLoopUnboundOnceStarted) {
  e.loadSceneNow("Startup");
  host.advance(0.02);
  EXPECT_EQ(host.device().vSyncCount, 0);
  EXPECT_EQ(host.device().targetFrameRate, 999);
}

TEST_F(LoadingInGameTest, DotsCycleEveryHalfSecondAfterAFirstWait) {
  e.loadSceneNow("Startup");
  std::vector<std::string> seen;
  for (int frame = 1; frame <= 200; ++frame) {  // 4 s, less than the shortest wait
    host.advance(0.02);
    // Samples fall at 0.48 s, 0.98 s and so on. The first still sees the built text because the
    // cycle waits half a second before its first change.
    if (frame % 25 == 24) seen.push_back(dots->text);  // just before each half second
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"as built", ".", "..", "...", "....", ".....", " ", "."}));
}

TEST_F(LoadingInGameTest, HomeScreenComesAfterAWholeSecondWaitFromSixToFourteen) {
  std::set<int> waits;
  // Fixed seeds make the run repeatable, and 120 of them are enough for all nine wait lengths to
  // turn up.
  for (uint32_t seed = 0; seed < 120; ++seed) {
    engine::Random::seed(seed);
    double s = secondsToHome();
    ASSERT_GE(s, 6.0) << "seed " << seed;
    ASSERT_LE(s, 14.03) << "seed " << seed;
    // Loaded at once: in the frame the wait ends, so within one frame of a whole second.
    EXPECT_NEAR(s, std::round(s), 0.021) << "seed " << seed;
    waits.insert(int(std::round(s)));
  }
  EXPECT_EQ(waits, (std::set<int>{6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

TEST_F(LoadingInGameTest, QuickStartSkipsTheWaitButDrawsTheSameNumbers) {
  engine::Random::seed(5);
  secondsToHome();
  // The next number after a normal start-up marks how far the generator has moved. The quick start
  // must leave it at the same point, so that later random choices do not depend on the switch.
  uint32_t normalNext = engine::Random::next();
  LoadingInGame::quickStart = true;
  engine::Random::seed(5);
  EXPECT_LE(secondsToHome(), 0.02);
  EXPECT_EQ(engine::Random::next(), normalNext);
}

TEST_F(LoadingInGameTest, LoadScreenAppliesOnlyAKnownStoredOrientation) {
  struct Case {
    const char* stored;
    engine::ScreenOrientation expected;
  };
  for (const Case& c : {Case{"LandscapeLeft", engine::ScreenOrientation::LandscapeLeft},
                        Case{"Portrait", engine::ScreenOrientation::Portrait},
                        Case{"Sideways", engine::ScreenOrientation::PortraitUpsideDown},
                        Case{"", engine::ScreenOrientation::PortraitUpsideDown}}) {
    // Starts from an orientation that no stored value names, so an ignored value shows up as no
    // change.
    host.device().orientation = engine::ScreenOrientation::PortraitUpsideDown;
    if (*c.stored)
      host.store().setString("Screen", c.stored);
    else
      host.store().deleteAll();
    e.loadSceneNow("Startup");
    auto* loader = e.findFirst<LoadingInGame>();
    loader->startRoutine(loader->LoadScreen());
    // The stored orientation is applied about a quarter of a second after the routine starts: not
    // at 0.24 s, but by 0.28 s.
    host.advance(0.24);
    EXPECT_EQ(host.device().orientation, engine::ScreenOrientation::PortraitUpsideDown) << c.stored;
    host.advance(0.04);
    EXPECT_EQ(host.device().orientation, c.expected) << c.stored;
  }
}

}  // namespace
