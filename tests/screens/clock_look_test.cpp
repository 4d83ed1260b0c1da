// The level clock's warning: amber under ten seconds, red under five, and a beat of the number
// each time it changes.
#include "screens/clock_look.h"

#include <gtest/gtest.h>

namespace PairuGame {
namespace {

TEST(ClockLook, TurnsAmberThenRedAndBeatsAsTheNumberChanges) {
  ClockLook look;
  EXPECT_EQ(look.barColor(30), look.calm);
  EXPECT_EQ(look.barColor(11), look.calm);
  const engine::Color amber = look.barColor(9), red = look.barColor(4);
  EXPECT_GT(amber.r, 0.9f);
  EXPECT_GT(amber.g, 0.6f) << "amber, not red";
  EXPECT_GT(red.r, 0.9f);
  EXPECT_LT(red.g, 0.3f);
  EXPECT_FLOAT_EQ(ClockLook::beat(15), 1) << "no beat with time to spare";
  // The number shows 4 from 4.5 s left on: the beat is strongest just after, then settles.
  EXPECT_GT(ClockLook::beat(4.45f), 1.15f);
  EXPECT_LT(ClockLook::beat(3.7f), 1.01f);
  EXPECT_GT(ClockLook::beat(8.45f), ClockLook::beat(8.0f));
  EXPECT_LT(ClockLook::beat(8.45f), ClockLook::beat(4.45f)) << "bigger as the end nears";
}

}  // namespace
}  // namespace PairuGame
