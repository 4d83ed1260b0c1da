// The frame-time label: its smoothing and its text.
#include "screens/fps_display.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_host.h"
#include "screens/ui_factory.h"

using namespace PairuGame;

namespace {

// Checks the frame-time label twice: its text formatting as a plain static call, then its running
// average and label inside a small headless scene.
TEST(FPSDisplay, FormatsMillisecondsToOneDecimalAndWholeFrames) {
  struct Case {
    float delta;
    const char* text;
  };
  // The rate is the inverse of the delta, rounded to a whole number: 0.03 s gives 33.3, shown as
  // 33. A zero delta must read 0 fps instead of dividing by zero.
  for (const Case& c :
       {Case{0.02f, "20.0 ms (50 fps)"}, Case{1.f / 60, "16.7 ms (60 fps)"}, Case{0.1f, "100.0 ms (10 fps)"},
        Case{0.0125f, "12.5 ms (80 fps)"}, Case{0.03f, "30.0 ms (33 fps)"}, Case{0.f, "0.0 ms (0 fps)"}})
    EXPECT_EQ(FPSDisplay::format(c.delta), c.text) << c.delta;
}

TEST(FPSDisplay, AverageSettlesOnTheTickLengthAndTheLabelFollows) {
  engine::HeadlessHost host;
  FPSDisplay* fps = nullptr;
  host.engine().addScene("S", [&](engine::Engine& e) {
    engine::Object& canvas = ui::makeCanvas(e);
    engine::Object& o = ui::makeRect(e, canvas, "FPS", {0, 1}, {200, -40}, {400, 80});
    ui::addLabel(o, "", 40);
    fps = &o.addComponent<FPSDisplay>();
  });
  host.engine().loadSceneNow("S");
  host.advance(0.02);
  // One step of an average with factor 0.1 from 0.
  EXPECT_FLOAT_EQ(fps->deltaTime, 0.002f);
  // At 0.02 s a tick this is 150 more steps, and the remaining error shrinks by 0.9 each step to
  // far below the 1e-5 tolerance.
  host.advance(3);
  EXPECT_NEAR(fps->deltaTime, 0.02f, 1e-5);
  ASSERT_TRUE(fps->fpstxt);
  EXPECT_EQ(fps->fpstxt->text, "20.0 ms (50 fps)");
}

}  // namespace
