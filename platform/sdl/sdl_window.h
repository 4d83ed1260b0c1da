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
  std::string title = "pairu";
  int width = 540;  ///< pixels; portrait by default
  int height = 960;
  bool offscreen = false;  ///< draw in memory with no display (screenshots, CI)
  int vSyncCount = 1;      ///< 0 presents as fast as possible
  std::string fontPath;    ///< TrueType font for text; kFallbackFontPath when it does not open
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

  /// Everything that happened since the last poll.
  WindowEvents pollEvents();
  /// Polls, then brings `device` up to date: the window's pixel size (the screen size
  /// follows when the engine next builds a scene), back key, paused.
  WindowEvents pollEvents(Device& device);
  /// Sets `device`'s screen size, vsync and orientation from and onto this window, and its
  /// hooks: applyOrientation turns the window, openAddress opens https:// addresses. The
  /// hooks stay safe to call (and do nothing) after the window is gone.
  void bindDevice(Device& device);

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
