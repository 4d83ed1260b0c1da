// Animation flags, triggers and clip-end events.
#include "platform/animator.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_host.h"

using namespace engine;

namespace {
// Builds a small controller with two looping states joined by a flag and two one-shot clips
// started by triggers. The hint clip names idle as its follow-up, while correct names none and
// stays at its end.
std::shared_ptr<AnimatorController> tileLike() {
  auto c = std::make_shared<AnimatorController>();
  c->states = {{"idle", {"idle", 1, true, nullptr, {}}, ""},
               {"picked", {"picked", 1, true, nullptr, {}}, ""},
               {"correct", {"correct", 0.3f, false, nullptr, {{0.1f, "half"}}}, ""},
               {"hint", {"hint", 0.2f, false, nullptr, {}}, "idle"}};
  c->transitions = {{"", "correct", "correct", "", true},
                    {"", "hint", "hint", "", true},
                    {"idle", "picked", "", "ispicked", true},
                    {"picked", "idle", "", "ispicked", false}};
  return c;
}
}  // namespace

TEST(AnimatorTest, FlagsTriggersAndClipEvents) {
  HeadlessHost host;
  auto& anim = host.engine().createObject("tile").addComponent<Animator>();
  anim.controller = tileLike();
  std::vector<std::string> events;
  anim.onEvent = [&](const std::string& e) { events.push_back(e); };
  host.advance(0.02);
  EXPECT_EQ(anim.stateName(), "idle");
  anim.setBool("ispicked", true);
  host.advance(0.02);
  EXPECT_EQ(anim.stateName(), "picked");
  anim.setBool("ispicked", false);
  host.advance(0.02);
  EXPECT_EQ(anim.stateName(), "idle");
  anim.setTrigger("hint");
  host.advance(0.02);
  EXPECT_EQ(anim.stateName(), "hint");
  // Taking the transition consumes the trigger; otherwise the hint would start again as soon as
  // the animator was back in idle.
  EXPECT_FALSE(anim.triggerSet("hint"));  // used up
  // The hint clip lasts 0.2 seconds, so 0.3 more is enough to end it and enter its follow-up
  // state.
  host.advance(0.3);
  EXPECT_EQ(anim.stateName(), "idle");  // the hint clip ended and moved on
  // Forgets what earlier clips reported, so that only events of the correct clip are compared
  // below.
  events.clear();
  anim.setTrigger("correct");
  // The clip is 0.3 seconds long with an event at 0.1. After 0.2 only "half" has fired; the next
  // 0.2 passes the end and adds "end".
  host.advance(0.2);
  EXPECT_EQ(events, std::vector<std::string>{"half"});
  host.advance(0.2);
  EXPECT_EQ(events, (std::vector<std::string>{"half", "end"}));
  host.advance(1);
  EXPECT_EQ(events.size(), 2u);  // a clip ends once
  // A trigger that no transition takes stays set until one does.
  anim.setTrigger("unknown");
  host.advance(0.1);
  EXPECT_TRUE(anim.triggerSet("unknown"));
}
