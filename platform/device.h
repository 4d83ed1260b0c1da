#pragma once
// Facts about the device the game runs on, and the few things it can ask of it.
#include <functional>
#include <string>

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

const char* orientationName(ScreenOrientation o);

struct Device {
  int screenWidth = 1080;   ///< pixels
  int screenHeight = 1920;  ///< pixels
  /// The window's drawing size, set by a backend whose window can be resized (0: the screen
  /// size). A scene is laid out for the screen size, which the engine brings up to this size
  /// whenever it builds a scene; in between, a resized window shows the scene scaled to fit,
  /// centred, so the geometry the scene measured when it loaded stays true.
  int pixelWidth = 0, pixelHeight = 0;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  int vSyncCount = 1;
  int targetFrameRate = -1;
  bool backKeyDown = false;  ///< the back key (escape) went down during this frame
  bool paused = false;       ///< the application is away: in the background, minimised or unfocused
  /// The display's pixels per inch, where the device reports it (0: unknown).
  float dpi = 0;
  /// The game is played with a keyboard at hand (a desktop), so it may name its keys.
  bool keyboard = true;
  std::string version = "0.0.0";
  std::string packageId = "com.example.game";
  /// Set by the backend: applies a new orientation (turns the window). Null headless.
  std::function<void(ScreenOrientation)> applyOrientation;
  /// Set by the backend: hands an address to the system's browser or store. Null headless.
  std::function<bool(const std::string&)> openAddress;
  /// Set by the backend: switches the window between fullscreen and windowed. Null headless.
  std::function<void()> toggleFullscreen;

  /// Pixels for `dp` density-independent pixels (160 to the inch); 0 when the density is
  /// unknown.
  float dpToPixels(float dp) const { return dpi > 0 ? dp * dpi / 160 : 0; }

  /// Turns the screen: swaps width and height when the new orientation has the other shape.
  void setOrientation(ScreenOrientation o);
};

}  // namespace engine
