// Where the first window goes, and the window's place kept from one run to the next.
#include "platform/sdl/window_placement.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/test_support.h"

namespace {

using engine::sdl::ScreenArea;
using engine::sdl::WindowPlacement;
using engine::test_support::ErrorLog;
using engine::test_support::TempDir;

TEST(WindowPlacement, TheFirstWindowIsTheLargestPortraitThatFitsTheUsableArea) {
  const ScreenArea screens[] = {
      {0, 0, 1366, 740},      // a laptop with a panel at the bottom
      {0, 27, 1920, 1053},    // a panel at the top
      {1920, 0, 3840, 2160},  // a second, 4K monitor
      {0, 0, 400, 1000},      // a narrow one: the width limits
  };
  for (const ScreenArea& s : screens) {
    const WindowPlacement p = WindowPlacement::fitted(s, 540, 960);
    EXPECT_NEAR(double(p.width) / p.height, 540.0 / 960.0, 0.01) << s.w << "x" << s.h;
    EXPECT_GE(p.x, s.x);
    EXPECT_LE(p.x + p.width, s.x + s.w);
    EXPECT_GE(p.y, s.y + 24) << "room for the title bar";
    EXPECT_LE(p.y + p.height, s.y + s.h);
    EXPECT_TRUE(p.height >= s.h * 0.85 || p.width >= s.w * 0.9) << "as large as it fits";
  }
  EXPECT_EQ(WindowPlacement::fitted(screens[0], 540, 960).height, 681);
}

TEST(WindowPlacement, IsKeptInItsFileAndADamagedOneIsLeftAside) {
  TempDir dir;
  const std::string path = dir.file("window.cfg");
  EXPECT_FALSE(WindowPlacement::load(path)) << "no file yet";
  WindowPlacement p;
  p.x = -300;
  p.y = 40;
  p.width = 500;
  p.height = 900;
  p.fullscreen = true;
  ASSERT_TRUE(p.save(path));
  const auto back = WindowPlacement::load(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->x, -300);
  EXPECT_EQ(back->height, 900);
  EXPECT_TRUE(back->fullscreen);
  EXPECT_FALSE(back->maximized);

  for (const char* bad :
       {"x=1\ny=2\nwidth=300\n", "x=1\ny=2\nwidth=abc\nheight=4\n", "x=1\ny=2\nwidth=5\nheight=5\n"}) {
    std::ofstream(path) << bad;
    ErrorLog errors;
    EXPECT_FALSE(WindowPlacement::load(path)) << bad;
    EXPECT_EQ(errors.lines().size(), 1u) << bad;
  }
}

TEST(WindowPlacement, AWindowLeftOnAMonitorThatIsGoneIsNotReachable) {
  const ScreenArea one[] = {{0, 0, 1920, 1080}};
  WindowPlacement p;
  p.width = 540;
  p.height = 960;
  p.x = 100;
  p.y = 50;
  EXPECT_TRUE(p.reachable(one, 1));
  p.x = 2500;  // on the monitor that was unplugged
  EXPECT_FALSE(p.reachable(one, 1));
  p.x = 100;
  p.height = 2000;  // taller than any screen
  EXPECT_FALSE(p.reachable(one, 1));
}

}  // namespace
