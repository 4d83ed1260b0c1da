/*
 * Names screen orientations and turns the screen, keeping its size in step with the orientation.
 */
#include "platform/device.h"

#include <utility>

namespace engine {
namespace {
bool isLandscape(ScreenOrientation o) {
  return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}
}  // namespace

const char* orientationName(ScreenOrientation o) {
  switch (o) {
    case ScreenOrientation::Portrait: return "Portrait";
    case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
    case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
    case ScreenOrientation::LandscapeRight: return "LandscapeRight";
    case ScreenOrientation::AutoRotation: return "AutoRotation";
  }
  return "Portrait";
}

void Device::setOrientation(ScreenOrientation o) {
  // AutoRotation fixes no shape, so nothing changes.
  if (o == ScreenOrientation::AutoRotation) return;
  bool wide = screenWidth > screenHeight;
  // From 1080 x 1920, LandscapeLeft swaps to 1920 x 1080; LandscapeRight after that leaves the
  // size alone.
  if (isLandscape(o) != wide) std::swap(screenWidth, screenHeight);
  orientation = o;
  // Called last, so the backend finds the new size already set.
  if (applyOrientation) applyOrientation(o);
}

}  // namespace engine
