/*
 * Keeps the press position of every pointer still held, keyed by its id, so a release can report
 * where the gesture began as well as where it ended; the two conversions are pure arithmetic and
 * touch none of that state.
 */
#include "platform/sdl/pointer_tracker.h"

namespace engine::sdl {

void PointerTracker::press(int64_t pointer, Vec2 position, WindowEvents& out) {
  down_[pointer] = position;
  out.presses.push_back({pointer, position});
}

void PointerTracker::release(int64_t pointer, Vec2 position, WindowEvents& out) {
  out.releases.push_back({pointer, position});
  auto it = down_.find(pointer);
  if (it == down_.end()) return;
  out.taps.push_back({it->second, position, pointer != kMousePointer});
  down_.erase(it);
}

Vec2 PointerTracker::fingerToPixels(float x, float y, int pixelWidth, int pixelHeight) {
  return {x * float(pixelWidth), y * float(pixelHeight)};
}

Vec2 PointerTracker::pointsToPixels(int x, int y, int pointWidth, int pointHeight, int pixelWidth,
                                    int pixelHeight) {
  // A window 800 points wide over 1600 pixels gives 2, so x = 100 becomes 200. A size of zero
  // falls back to 1 instead of dividing by it.
  float sx = pointWidth > 0 ? float(pixelWidth) / float(pointWidth) : 1.f;
  float sy = pointHeight > 0 ? float(pixelHeight) / float(pointHeight) : 1.f;
  return {float(x) * sx, float(y) * sy};
}

}  // namespace engine::sdl
