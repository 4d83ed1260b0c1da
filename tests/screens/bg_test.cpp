// The random background: one kept, the others removed, each kept equally often.
#include "screens/bg.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/headless/headless_host.h"
#include "platform/random.h"
#include "screens/ui_factory.h"

using namespace PairuGame;

namespace {

struct BGTest : ::testing::Test {
  engine::HeadlessHost host;
  engine::Engine& e = host.engine();
  // Read when the scene is built, not when it is registered, so a test can change it any time
  // before loading.
  int images = 3;
  void SetUp() override {
    e.addScene("S", [this](engine::Engine& eng) {
      engine::Object& canvas = ui::makeCanvas(eng);
      engine::Object& root = ui::makeFill(eng, canvas, "Background");
      auto& bg = root.addComponent<BG>();
      for (int i = 0; i < images; ++i) {
        engine::Object& o = ui::makeFill(eng, root, "bg_" + std::to_string(i));
        bg.backGround.emplace_back(&ui::addImage(o, "bg_" + std::to_string(i)));
        // All of them start hidden, so the one that is kept must also be switched on; kept()
        // checks for that.
        o.setActive(false);
      }
    });
  }
  /// Index of the one background left, or -1 when not exactly one is left and shown.
  int kept() {
    e.loadSceneNow("S");
    host.advance(0.04);
    engine::Object* root = e.find("Background");
    if (!root || root->children().size() != 1 || !root->children()[0]->activeSelf()) return -1;
    // The index is the last character of the name: "bg_2" gives '2' - '0' = 2. This holds for up
    // to ten images.
    return root->children()[0]->name().back() - '0';
  }
};

TEST_F(BGTest, KeepsExactlyOneAndEachAboutAThirdOfTheTime) {
  // 600 loads over three images average 200 each, and the limits allow 50 either way. The seeds
  // are fixed, so the counts do not vary from run to run.
  std::array<int, 3> counts{};
  for (uint32_t seed = 0; seed < 600; ++seed) {
    engine::Random::seed(seed);
    int k = kept();
    // Stops before a -1 could be used as an index.
    ASSERT_GE(k, 0) << "seed " << seed;
    ++counts[k];
  }
  for (int c : counts) {
    EXPECT_GT(c, 150);
    EXPECT_LT(c, 250);
  }
}

TEST_F(BGTest, SameSeedKeepsTheSameBackground) {
  engine::Random::seed(42);
  int first = kept();
  // The first load drew from the generator, so it is seeded again.
  engine::Random::seed(42);
  EXPECT_EQ(kept(), first);
}

TEST_F(BGTest, EmptyArrayShowsAndRemovesNothing) {
  images = 0;
  e.loadSceneNow("S");
  host.advance(0.1);
  ASSERT_NE(e.find("Background"), nullptr);
  EXPECT_TRUE(e.find("Background")->children().empty());
}

}  // namespace
