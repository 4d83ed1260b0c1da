// Objects that remove themselves: gone the set time after they are made, whatever they do.
#include "screens/auto_destroy.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_host.h"
#include "screens/audo_rotate.h"

using namespace PairuGame;

namespace {

struct AutoDestroyTest : ::testing::Test {
  engine::HeadlessHost host;
  engine::Engine& e = host.engine();
  void SetUp() override {
    e.addScene("S", [](engine::Engine&) {});
    e.loadSceneNow("S");
    // Moving the clock on first means a lifetime counted from the scene's start, not from the
    // object's creation, would end too early and fail.
    host.advance(1);
  }
  // A negative value leaves the component's own default in place. The Ref returned turns false
  // once the object is destroyed, which is what the tests look at.
  engine::Ref<engine::Object> make(float seconds = -1) {
    engine::Prefab prefab{"Temp", [seconds](engine::Object& o) {
                            auto& d = o.addComponent<AutoDestroy>();
                            if (seconds >= 0) d.destroyAfterTime = seconds;
                            o.addComponent<AudoRotate>();  // busy with something of its own
                          }};
    return &e.instantiate(prefab, {1, 2});
  }
};

TEST_F(AutoDestroyTest, DefaultRemovesTheObjectThreeSecondsAfterItIsMade) {
  auto obj = make();
  host.advance(2.96);
  EXPECT_TRUE(obj);
  host.advance(0.06);
  EXPECT_FALSE(obj);
  EXPECT_EQ(e.find("Temp"), nullptr);
}

TEST_F(AutoDestroyTest, SceneSetTimeAndAHiddenObjectAreHonoured) {
  auto quick = make(0.5f);
  auto hidden = make();
  host.advance(0.1);
  hidden->setActive(false);
  // 0.56 seconds have passed, beyond the 0.5 of the quick one. The hidden one is gone at 3.06, so
  // hiding it at 0.1 does not stop its countdown.
  host.advance(0.46);
  EXPECT_FALSE(quick);
  EXPECT_TRUE(hidden);
  host.advance(2.5);
  EXPECT_FALSE(hidden);
}

}  // namespace
