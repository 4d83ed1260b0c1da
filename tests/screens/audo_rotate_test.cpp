// The spinning behaviour: degrees per second of fixed ticks, either way round.
#include "screens/audo_rotate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless/headless_host.h"

using namespace PairuGame;

namespace {

/// The object's turn after `seconds`, within [0, 360).
float turnAfter(float speed, double seconds, float parentTurn = 0) {
  engine::HeadlessHost host;
  engine::Object* spun = nullptr;
  host.engine().addScene("S", [&](engine::Engine& e) {
    engine::Object& parent = e.createObject("Parent");
    parent.setLocalRotation(parentTurn);
    spun = &e.createObject("Spinner", &parent);
    spun->setLocalPosition({2, 1});
    spun->addComponent<AudoRotate>().speed = speed;
  });
  host.engine().loadSceneNow("S");
  host.advance(seconds);
  EXPECT_EQ(spun->localPosition(), (engine::Vec3{2, 1}));  // it turns about its own position
  float a = std::fmod(spun->localRotation(), 360.f);
  return a < 0 ? a + 360 : a;
}

TEST(AudoRotate, TurnsBySpeedTimesTickLength) {
  EXPECT_NEAR(turnAfter(10, 9), 90, 1e-3);
  EXPECT_NEAR(turnAfter(10, 0.02), 0.2, 1e-5);
  // Negative speeds turn clockwise.
  EXPECT_NEAR(turnAfter(-10, 9), 270, 1e-3);
  EXPECT_NEAR(turnAfter(10, 4.5, 30), 45, 1e-3);
}

TEST(AudoRotate, DefaultSpeedMakesAFullCircleIn36Seconds) {
  float a = turnAfter(AudoRotate{}.speed, 36);
  EXPECT_LT(std::min(a, 360 - a), 1e-2);
  EXPECT_NEAR(turnAfter(AudoRotate{}.speed, 18), 180, 1e-2);
}

}  // namespace
