#pragma once
// The game's window: an SDL window and renderer, its events as plain data, the device
// hooks that turn it and open addresses, and frame capture for screenshots. In offscreen
// mode no display is needed: frames are drawn in memory by SDL's software renderer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/window_events.h"

namespace engine::sdl {

struct WindowOptions {
  std::string title = "Pairu";
  int width = 540;  ///< pixels; portrait by default
  int height = 960;
  /// A window (not offscreen) of the shape of width x height, as large as the screen's usable
  /// area allows, or where `placementPath` says the player left it; width x height as given
  /// otherwise.
  bool fitToScreen = false;
  /// The settings file that keeps the window's place and size from one run to the next ("":
  /// none). Read at open, written by savePlacement().
  std::string placementPath;
  bool fullscreen = false;
  bool offscreen = false;  ///< draw in memory with no display (screenshots, CI)
  int vSyncCount = 1;      ///< 0 presents as fast as possible
  /// Opens the window in a video driver that shows nothing (SDL's dummy or offscreen), for a
  /// run that ends by itself: one that waits for a player there would run unseen forever.
  bool unseenWindowOk = false;
  std::string fontPath;  ///< TrueType font for text; kFallbackFontPath when it does not open
  std::string iconPath;  ///< the window's icon (PNG); none when empty or it does not load
  /// The desktop's name for the program (its menu entry's file name), so that the window
  /// is matched to its menu entry and icon.
  std::string appId;
};

class SdlWindow {
 public:
  /// Null (with a log line saying why) when neither a window nor, offscreen, a software
  /// surface can be made.
  static std::unique_ptr<SdlWindow> open(const WindowOptions& options);
  struct Core;
  /// Lets only open() construct, while make_unique still can.
  class Key {
    friend class SdlWindow;
    Key() = default;
  };
  SdlWindow(Key, std::shared_ptr<Core> core);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// Size of the drawing area in pixels (larger than the window's points on HiDPI).
  int width() const;
  int height() const;
  bool offscreen() const;

  SdlRenderer& renderer();
  /// Draws `list` into the frame being built; present() shows it.
  void draw(const DrawList& list);
  void present();
  void setVSync(int vSyncCount);
  /// The refresh rate of the display the window is on, in Hz; 0 when unknown (offscreen).
  double refreshRate() const;
  /// Whether presenting a frame waits for the display's refresh.
  bool presentWaitsForDisplay() const;

  /// Everything that happened since the last poll.
  WindowEvents pollEvents();
  /// Polls, then brings `device` up to date: the window's pixel size (the screen size
  /// follows when the engine next builds a scene).
  WindowEvents pollEvents(Device& device);
  /// Sleeps until something happens or `milliseconds` pass (a minimised window draws nothing).
  void waitForEvents(int milliseconds);
  /// Sets `device`'s screen size, density, vsync and orientation from and onto this window,
  /// and its hooks: applyOrientation turns the window, toggleFullscreen switches fullscreen,
  /// openAddress opens https:// addresses. The hooks stay safe to call (and do nothing)
  /// after the window is gone.
  void bindDevice(Device& device);
  void setFullscreen(bool on);
  bool fullscreen() const;
  /// Writes the window's place and size to the options' placementPath, if any.
  void savePlacement() const;

  /// Keep a copy of every presented frame for readPixels/savePng (always on offscreen).
  void setCaptureFrames(bool on);
  /// The last presented frame as packed RGBA8888 (0xRRGGBBAA), row-major, top row first;
  /// empty before the first captured frame.
  std::vector<uint32_t> readPixels() const;
  int capturedWidth() const;
  int capturedHeight() const;
  /// Writes the last presented frame to `path` as PNG; false (logged) when no frame was
  /// captured or the file cannot be written.
  bool savePng(const std::string& path) const;

 private:
  // Shared only with the device hooks, through weak references, so that a Device that
  // outlives the window finds the window gone instead of a dangling pointer.
  std::shared_ptr<Core> core_;
};

}  // namespace engine::sdl
