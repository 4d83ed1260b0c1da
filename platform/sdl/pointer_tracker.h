#pragma once
// Pairs each pointer's release with its press so the engine gets whole taps, whether the
// pointer is the mouse or one of several fingers, and across polls.
#include <cstdint>
#include <map>

#include "platform/sdl/window_events.h"

namespace engine::sdl {

class PointerTracker {
 public:
  void press(int64_t pointer, Vec2 position, WindowEvents& out);
  /// A release with no press seen (the press went to another window) is reported as a
  /// release but makes no tap.
  void release(int64_t pointer, Vec2 position, WindowEvents& out);
  bool isDown(int64_t pointer) const { return down_.count(pointer) != 0; }
  /// Forgets every press, e.g. when the app goes to the background mid-touch.
  void cancelAll() { down_.clear(); }

  /// Touch positions arrive as 0..1 of the window; the engine works in pixels.
  static Vec2 fingerToPixels(float x, float y, int pixelWidth, int pixelHeight);
  /// Mouse positions arrive in window points, which differ from pixels on a HiDPI screen.
  static Vec2 pointsToPixels(int x, int y, int pointWidth, int pointHeight, int pixelWidth, int pixelHeight);

 private:
  std::map<int64_t, Vec2> down_;
};

}  // namespace engine::sdl
