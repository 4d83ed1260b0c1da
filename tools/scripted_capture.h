#pragma once
// Screenshots of any state a QA-driver script can reach. The script runs headless exactly as
// under pairu-qa; each `capture [FILE]` line draws the scene as it stands with the SDL
// backend, offscreen, at the size of the script's screen (or window, once resized), and
// writes FILE as PNG.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "tools/qa_driver.h"

namespace engine {
class Engine;
class TestAdDisplay;
namespace sdl {
class SdlWindow;
}
}  // namespace engine

namespace PairuGame {

class QaRegistry;
struct QaContext;

/// One captured frame: what the engine asked to draw and the pixels that came of it. With
/// the ad side in the scene, the window's strip for the banner lies below the game's screen.
struct CapturedFrame {
  engine::DrawList list;
  int width = 0, height = 0;
  int gameHeight = 0;            ///< rows of the game's screen, from the top; the ad strip follows
  std::vector<uint32_t> pixels;  ///< RGBA8888 (0xRRGGBBAA), row-major, top row first
  uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

class ScriptedCapture {
 public:
  /// `fontPath`: the game's TrueType font (the system font is used when it does not open).
  explicit ScriptedCapture(std::string fontPath);
  ~ScriptedCapture();
  ScriptedCapture(const ScriptedCapture&) = delete;
  ScriptedCapture& operator=(const ScriptedCapture&) = delete;

  /// Draws `engine`'s scene at its device's screen size, with the test ads of `ads` (when
  /// given) over it and in a banner strip below it. Null (logged) when no offscreen surface
  /// can be made.
  const CapturedFrame* capture(engine::Engine& engine, const engine::TestAdDisplay* ads = nullptr);
  /// Writes the last captured frame; false (logged) when there is none or the file fails.
  bool savePng(const std::string& path) const;
  /// Teaches `registry` the script commands `capture [FILE]` and `window W H` (the window is
  /// resized to W x H pixels; the scene goes on with the screen it was built for).
  void addCommand(QaRegistry& registry);
  /// Called with every frame the `capture` command takes, before it is written.
  std::function<void(const CapturedFrame&)> onCapture;
  /// Captures the scene of `ctx` and writes it to `path` when one is given; answers as a
  /// script command does ("" done, "fatal: ..." a failure).
  std::string captureTo(QaContext& ctx, const std::string* path);

 private:
  std::string captureCommand(QaContext& ctx, const std::vector<std::string>& args);
  std::string fontPath_;
  std::unique_ptr<engine::sdl::SdlWindow> window_;
  CapturedFrame frame_;
};

/// `pairu --screenshot FILE --script SCRIPT`: runs SCRIPT (`-`: standard input) with
/// `options` (store, screen size), then writes FILE from the state where the script ends.
/// Dumps go to `out`; exit status and error lines as pairu-qa's.
int runScriptedScreenshot(const std::string& scriptPath, const std::string& pngPath, QaOptions options,
                          std::ostream& out, std::ostream& err);

}  // namespace PairuGame
