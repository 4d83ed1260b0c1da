// The loading overlay's label cycle: its steps and timing, and a fresh start on every showing.
#include "screens/loading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "screens/ui_factory.h"

using namespace PairuGame;

namespace {

struct LoadingTest : ::testing::Test {
  engine::HeadlessHost host;
  engine::Engine& e = host.engine();
  engine::Ref<engine::Object> overlay;
  engine::Ref<engine::Label> label;
  void SetUp() override {
    e.addScene("S", [this](engine::Engine& eng) {
      engine::Object& canvas = ui::makeCanvas(eng);
      engine::Object& o = ui::makeFill(eng, canvas, "Loading");
      engine::Object& text = ui::makeFill(eng, o, "Text");
      label = &ui::addLabel(text, "as built", 80);
      text.addComponent<Loading>().text = label.get();
      o.setActive(false);
      overlay = &o;
    });
    e.loadSceneNow("S");
    host.advance(0.3);
  }
};

TEST_F(LoadingTest, StartsWhenShownAndCyclesEveryQuarterSecond) {
  EXPECT_EQ(label->text, "as built");  // hidden: nothing runs
  overlay->setActive(true);
  EXPECT_EQ(label->text, "LOADING");  // set first, then held
  std::vector<std::string> texts;
  std::vector<int> framesHeld;
  int held = 0;
  std::string last = label->text;
  for (int frame = 0; frame < 65; ++frame) {
    host.advance(0.02);
    ++held;
    if (label->text == last) continue;
    texts.push_back(label->text);
    framesHeld.push_back(held);
    last = label->text;
    held = 0;
  }
  EXPECT_EQ(texts,
            (std::vector<std::string>{"LOADING\n.", "LOADING\n..", "LOADING\n...", "LOADING", "LOADING\n."}));
  // Each text is held for the first frame at or after 0.25 s: 13 frames of 0.02 s.
  for (int f : framesHeld) EXPECT_EQ(f, 13);
}

TEST_F(LoadingTest, HidingEndsTheCycleAndShowingAgainStartsAfresh) {
  overlay->setActive(true);
  host.advance(0.56);
  EXPECT_EQ(label->text, "LOADING\n..");
  overlay->setActive(false);
  host.advance(1);
  EXPECT_EQ(label->text, "LOADING\n..");
  overlay->setActive(true);
  EXPECT_EQ(label->text, "LOADING");
  host.advance(0.26);
  EXPECT_EQ(label->text, "LOADING\n.");
}

}  // namespace
