// The SDL window offscreen: frame capture, screenshots, and the device hooks it installs.
#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/sdl_system.h"
#include "tests/test_support.h"

namespace {

using namespace engine;
using engine::sdl::SdlWindow;
using engine::test_support::countContaining;
using engine::test_support::EnvOverride;
using engine::test_support::ErrorLog;

// Drives SdlWindow mostly offscreen, so frames can be checked without a display. A draw list goes
// through draw and present, after which readPixels and savePng give the presented frame.
// Orientation changes travel from the Device through the hooks that bindDevice installs, and the
// resize is reported by the next pollEvents. Key, gamepad and window events are pushed into SDL's
// own queue and come back from pollEvents in the game's terms. open returns an empty pointer on
// failure, so each test asserts on it before use.
std::unique_ptr<SdlWindow> openOffscreen(int width, int height) {
  sdl::WindowOptions options;
  options.width = width;
  options.height = height;
  options.offscreen = true;
  return SdlWindow::open(options);
}

// Builds a frame with a single command. A box of zero size leaves just the background, which is
// how the tests get a frame of one colour.
DrawList solid(int width, int height, Color background, Rect box, Color boxColor) {
  DrawList list;
  list.width = width;
  list.height = height;
  list.clearColor = background;
  DrawCmd cmd;
  cmd.rect = box;
  cmd.color = boxColor;
  list.cmds.push_back(cmd);
  return list;
}

// Rows are capturedWidth() pixels long, so the index follows the captured frame's size, which
// changes when the window turns. The caller keeps x and y inside the frame; nothing is checked
// here.
uint32_t pixelAt(const SdlWindow& w, const std::vector<uint32_t>& px, int x, int y) {
  return px[size_t(y) * size_t(w.capturedWidth()) + size_t(x)];
}

// A PNG starts with its signature, then the IHDR chunk: width and height, big-endian.
bool pngSize(const std::string& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  // A file shorter than 24 bytes fails here, and width and height stay as the caller set them.
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(signature, signature + 8, header)) return false;
  auto be32 = [&](int at) {
    return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 | header[at + 3];
  };
  // The signature takes 8 bytes, the chunk's length and its type 4 each, so the width starts at
  // byte 16 and the height at 20.
  width = be32(16);
  height = be32(20);
  return true;
}

TEST(SdlWindow, OffscreenFramesAreCapturedAndSavedAsPng) {
  auto window = openOffscreen(270, 480);
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->offscreen());
  EXPECT_EQ(window->width(), 270);
  EXPECT_EQ(window->height(), 480);
  // The process id keeps test processes running at the same time from writing to the same file.
  std::string path = testing::TempDir() + "/pairu_sdl_window_" + std::to_string(getpid()) + ".png";
  // With any leftover gone, the size read back further down can only come from this run's save.
  std::remove(path.c_str());
  {
    // The block limits this log to the first failure, so the path found in it can't come from a
    // later save.
    ErrorLog errors;
    EXPECT_FALSE(window->savePng(path)) << "nothing presented yet";
    EXPECT_GE(countContaining(errors.lines(), path), 1u);
  }
  window->draw(solid(270, 480, Color::black(), {200, 400, 20, 20}, Color::rgb(0, 255, 0)));
  window->present();
  std::vector<uint32_t> px = window->readPixels();
  ASSERT_EQ(px.size(), size_t(270 * 480));
  // The box covers x 200 to 220 and y 400 to 420, so 210, 410 is inside it and 10, 10 is
  // background. Pixels hold red, green, blue and alpha from the highest byte down, so opaque green
  // is 0x00FF00FF.
  EXPECT_EQ(pixelAt(*window, px, 210, 410), 0x00FF00FFu);
  EXPECT_EQ(pixelAt(*window, px, 10, 10), 0x000000FFu);

  ASSERT_TRUE(window->savePng(path));
  int w = 0, h = 0;
  ASSERT_TRUE(pngSize(path, w, h));
  EXPECT_EQ(w, 270);
  EXPECT_EQ(h, 480);

  ErrorLog errors;
  EXPECT_FALSE(window->savePng("/nonexistent/pairu/shot.png"));
  EXPECT_GE(countContaining(errors.lines(), "/nonexistent/pairu/shot.png"), 1u);
  std::remove(path.c_str());
}

TEST(SdlWindow, OffscreenNeedsNoDisplayWhateverTheEnvironmentSays) {
  // Two real drivers and one that doesn't exist: the offscreen option has to win over each of
  // them, and over a DISPLAY value as well.
  for (const char* driver : {"x11", "wayland", "no-such-driver"}) {
    EnvOverride env("SDL_VIDEODRIVER", driver);
    EnvOverride display("DISPLAY", ":987");
    auto window = openOffscreen(50, 50);
    ASSERT_TRUE(window) << driver;
    window->draw(solid(50, 50, Color::rgb(0, 0, 255), {0, 0, 0, 0}, Color::clear()));
    window->present();
    ASSERT_FALSE(window->readPixels().empty());
    EXPECT_EQ(window->readPixels()[0], 0x0000FFFFu);
  }
}

TEST(SdlWindow, AWindowWithoutADisplayIsRefusedNotOpenedUnseen) {
  // Without a display server SDL falls back to a driver that shows nothing; the game would
  // then run unseen until killed instead of saying there is no display (exit 3).
  EnvOverride display("DISPLAY", "");
  EnvOverride wayland("WAYLAND_DISPLAY", "");
  EnvOverride driver("SDL_VIDEODRIVER", "");
  test_support::ErrorLog log;
  sdl::WindowOptions o;
  o.width = 60;
  o.height = 80;
  // The options leave offscreen unset, so this asks for a window on a screen. The refusal is an
  // empty pointer plus exactly one log line.
  EXPECT_FALSE(SdlWindow::open(o));
  EXPECT_EQ(test_support::countContaining(log.lines(), "no display"), 1u);
}

TEST(SdlWindow, ReadPixelsGivesTheLastPresentedFrameNotTheOneBeingDrawn) {
  auto window = openOffscreen(100, 100);
  ASSERT_TRUE(window);
  window->draw(solid(100, 100, Color::rgb(255, 0, 0), {0, 0, 0, 0}, Color::clear()));
  window->present();
  // This blue frame is drawn but never presented, so the red one before it is what readPixels must
  // return.
  window->draw(solid(100, 100, Color::rgb(0, 0, 255), {0, 0, 0, 0}, Color::clear()));
  std::vector<uint32_t> px = window->readPixels();
  ASSERT_FALSE(px.empty());
  // Row 50, column 50 of a frame 100 wide.
  EXPECT_EQ(px[50 * 100 + 50], 0xFF0000FFu);
}

TEST(SdlWindow, DeviceOrientationTurnsTheWindow) {
  auto window = openOffscreen(270, 480);
  ASSERT_TRUE(window);
  Device device;
  // Binding copies the window's size into the device at once and installs the applyOrientation and
  // openAddress hooks.
  window->bindDevice(device);
  EXPECT_EQ(device.screenWidth, 270);
  EXPECT_EQ(device.screenHeight, 480);
  ASSERT_TRUE(device.applyOrientation);
  // Takes out whatever opening and binding queued, so that the resize seen below can come only
  // from the turn.
  window->pollEvents(device);

  device.setOrientation(ScreenOrientation::LandscapeLeft);
  // The window has already turned when setOrientation returns; the resized flag comes with the
  // next poll.
  EXPECT_EQ(window->width(), 480);
  EXPECT_EQ(window->height(), 270);
  sdl::WindowEvents events = window->pollEvents(device);
  EXPECT_TRUE(events.resized);
  EXPECT_EQ(device.screenWidth, 480);
  EXPECT_EQ(device.screenHeight, 270);
  EXPECT_FALSE(window->pollEvents(device).resized) << "reported once";

  // The whole landscape frame comes back, including the part a portrait frame lacks.
  window->draw(solid(480, 270, Color::black(), {440, 200, 30, 30}, Color::white()));
  window->present();
  ASSERT_EQ(window->capturedWidth(), 480);
  ASSERT_EQ(window->capturedHeight(), 270);
  // Column 450 lies past the 270 columns of the upright frame, so a capture still using the old
  // size would miss the box.
  EXPECT_EQ(pixelAt(*window, window->readPixels(), 450, 210), 0xFFFFFFFFu);

  // From one landscape side to the other width and height must stay put; swapping them on every
  // change would give 270 here.
  device.setOrientation(ScreenOrientation::LandscapeRight);
  EXPECT_EQ(window->width(), 480) << "already landscape";
  device.setOrientation(ScreenOrientation::Portrait);
  EXPECT_EQ(window->width(), 270);
  EXPECT_EQ(window->height(), 480);
}

TEST(SdlWindow, DeviceHooksOutliveTheWindowSafely) {
  Device device;
  {
    auto window = openOffscreen(270, 480);
    ASSERT_TRUE(window);
    window->bindDevice(device);
  }
  // The window is gone, but its hooks are still in the device, so they must not reach back into
  // it. The device's own size still turns, from 270 to 480 wide.
  device.setOrientation(ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(device.screenWidth, 480);
  ErrorLog errors;
  ASSERT_TRUE(device.openAddress);
  EXPECT_FALSE(device.openAddress("file:///etc/passwd"));
  EXPECT_GE(countContaining(errors.lines(), "file:///etc/passwd"), 1u);
}

TEST(SdlWindow, BindingALandscapeDeviceTurnsANewWindow) {
  auto window = openOffscreen(270, 480);
  ASSERT_TRUE(window);
  Device device;
  // The orientation is set before binding, so no change follows that could trigger the hook:
  // bindDevice itself has to apply it.
  device.orientation = ScreenOrientation::LandscapeRight;
  window->bindDevice(device);
  EXPECT_EQ(device.screenWidth, 480);
  EXPECT_EQ(device.screenHeight, 270);
}

TEST(SdlWindow, QuietPollReportsNothing) {
  auto window = openOffscreen(64, 64);
  ASSERT_TRUE(window);
  Device device;
  sdl::WindowEvents events = window->pollEvents(device);
  EXPECT_FALSE(events.quit);
  EXPECT_TRUE(events.keys.empty());
  // away is optional: empty means no change, which differs from false, the player coming back.
  EXPECT_FALSE(events.away);
  EXPECT_FALSE(events.resized);
  EXPECT_TRUE(events.taps.empty());
  // The width is filled in on every poll, not just after a resize.
  EXPECT_EQ(events.width, 64);
  EXPECT_FALSE(device.paused);
  EXPECT_FALSE(device.backKeyDown);
}

// SDL_PushEvent copies the event into SDL's queue, so the local variable may go away. The queue
// belongs to SDL and not to a window, so open the window first and then push; its next poll picks
// the event up.
void pushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  SDL_PushEvent(&e);
}

void pushWindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  SDL_PushEvent(&e);
}

TEST(SdlWindow, KeysAndGamepadButtonsArriveAsTheGamesKeys) {
  auto window = openOffscreen(64, 64);
  ASSERT_TRUE(window);
  pushKey(SDLK_RIGHT);
  pushKey(SDLK_RIGHT, KMOD_NONE, 1);
  // The modifiers are given for one side only, left Shift and right Alt, and each has to count as
  // plain Shift or Alt.
  pushKey(SDLK_TAB, KMOD_LSHIFT);
  pushKey(SDLK_RETURN, KMOD_RALT);
  pushKey(SDLK_q);  // not one of the game's keys
  SDL_Event pad{};
  pad.type = SDL_CONTROLLERBUTTONDOWN;
  // The pad's Y button arrives as the game's S key.
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
  SDL_PushEvent(&pad);
  pad.type = SDL_CONTROLLERAXISMOTION;
  pad.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  // Negative is up. The first value gives Up, the second is the same push and gives nothing, 0
  // releases the stick, and the last is a new push and gives the second Up.
  for (Sint16 v : {Sint16(-30000), Sint16(-31000), Sint16(0), Sint16(-30000)}) {
    pad.caxis.value = v;
    SDL_PushEvent(&pad);
  }
  const sdl::WindowEvents events = window->pollEvents();
  std::vector<std::string> got;
  for (const KeyPress& k : events.keys)
    got.push_back(std::string(k.shift ? "Shift+" : "") + (k.alt ? "Alt+" : "") + keyName(k.key) +
                  (k.repeat ? " (repeat)" : ""));
  // The stick counts once per push, as a d-pad press.
  EXPECT_EQ(
      got, (std::vector<std::string>{"Right", "Right (repeat)", "Shift+Tab", "Alt+Return", "S", "Up", "Up"}));
}

TEST(SdlWindow, LosingTheFocusOrBeingMinimisedIsGoingAway) {
  auto window = openOffscreen(64, 64);
  ASSERT_TRUE(window);
  // Away means unfocused or minimised, and only a change is reported. The four steps give true,
  // nothing, nothing, then false once both reasons have ended.
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  sdl::WindowEvents events = window->pollEvents();
  EXPECT_EQ(events.away, std::optional<bool>(true));
  pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  events = window->pollEvents();
  EXPECT_FALSE(events.away) << "still away: no change to report";
  EXPECT_TRUE(events.minimized);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_FALSE(window->pollEvents().away) << "focused but minimised";
  pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  events = window->pollEvents();
  EXPECT_EQ(events.away, std::optional<bool>(false));
  EXPECT_FALSE(events.minimized);
}

TEST(SdlWindow, RealWindowDrawsWhenADisplayIsThere) {
  if (!sdl::displayAvailable()) GTEST_SKIP() << "no display";
  sdl::WindowOptions options;
  options.width = 200;
  options.height = 300;
  options.title = "pairu window test";
  auto window = SdlWindow::open(options);
  ASSERT_TRUE(window);
  EXPECT_FALSE(window->offscreen());
  // The desktop may make the window larger than asked, so the frame below takes its size from the
  // window and not from the options.
  EXPECT_GE(window->width(), 200);
  // An on-screen window is told to keep its frames before drawing; the offscreen tests read theirs
  // without this call.
  window->setCaptureFrames(true);
  window->pollEvents();
  window->draw(solid(window->width(), window->height(), Color::rgb(255, 0, 0), {0, 0, 0, 0}, Color::clear()));
  window->present();
  std::vector<uint32_t> px = window->readPixels();
  ASSERT_FALSE(px.empty());
  // The whole frame is red, so any pixel would do; this index also holds when the window is larger
  // than 200 x 300.
  EXPECT_EQ(px[px.size() / 2], 0xFF0000FFu);
}

}  // namespace
