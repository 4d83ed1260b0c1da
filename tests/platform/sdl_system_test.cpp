// What the SDL backend hands to the system: addresses to open, and whether a display exists.
#include "platform/sdl/sdl_system.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "tests/test_support.h"

namespace {

using namespace engine::sdl;
using engine::test_support::EnvOverride;

// Pins down which strings the SDL backend accepts for opening and when it says a display exists. A
// table of addresses goes through isOpenableAddress, refused ones then go through openAddress to
// show that it applies the same rule, and displayAvailable is asked under driver names that can't
// put anything on a screen.
TEST(SdlSystem, OnlyPlainHttpsAddressesAreOpened) {
  struct Case {
    std::string address;
    bool allowed;
  };
  // Refused rows differ from an accepted one by as little as a capital scheme, a missing host, one
  // space or a newline. The last row is about length alone: 20 + 3000 plain bytes.
  const Case cases[] = {
      {"https://play.example.com/store/apps/details?id=com.example.game", true},
      {"https://example.com", true},
      {"https://example.com/a#frag", true},
      {"https://example.com:8443/path", true},
      {"http://example.com", false},
      {"HTTPS://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"https://example.com/a b", false},
      {"https://example.com/\"; rm -rf ~", false},
      {"https://example.com/$(reboot)|x", false},
      {"https://example.com/`id`", false},
      {std::string("https://example.com/\n--help"), false},
      {"https://trusted.example@evil.example/", false},
      {" https://example.com", false},
      {"--https://example.com", false},
      {"https://example.com/\xC3\xA9", false},
      {"https://example.com/" + std::string(3000, 'a'), false},
  };
  for (const Case& c : cases) EXPECT_EQ(isOpenableAddress(c.address), c.allowed) << c.address;
}

TEST(SdlSystem, RefusedAddressesNeverReachTheSystem) {
  // Only refused addresses belong here: an accepted one would be passed on to the machine running
  // the test.
  EXPECT_FALSE(openAddress("file:///etc/passwd"));
  EXPECT_FALSE(openAddress("https://example.com/`id`"));
}

TEST(SdlSystem, NoDisplayWithoutARealVideoDriver) {
  for (const char* driver : {"offscreen", "dummy", "no-such-driver"}) {
    EnvOverride env("SDL_VIDEODRIVER", driver);
    EXPECT_FALSE(displayAvailable()) << driver;
  }
}

}  // namespace
