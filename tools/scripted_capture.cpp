#include "tools/scripted_capture.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/engine.h"
#include "platform/headless/headless_host.h"
#include "platform/log.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/test_ad_overlay.h"
#include "rewards/ad_placement_controller.h"
#include "tools/game_setup.h"
#include "tools/qa_driver.h"
#include "tools/qa_registry.h"

namespace PairuGame {

ScriptedCapture::ScriptedCapture(std::string fontPath) : fontPath_(std::move(fontPath)) {}
ScriptedCapture::~ScriptedCapture() = default;

const CapturedFrame* ScriptedCapture::capture(engine::Engine& e, const engine::TestAdDisplay* ads) {
  const engine::Device& device = e.device();
  const bool resized = device.pixelWidth > 0 && device.pixelHeight > 0;
  const int width = resized ? device.pixelWidth : device.screenWidth;
  const int gameHeight = resized ? device.pixelHeight : device.screenHeight;
  // As in the game's window, the banner has a strip of its own below the game.
  const int strip = ads ? engine::sdl::TestAdOverlay::stripHeight(width, gameHeight) : 0;
  const int height = gameHeight + strip;
  // A script may turn or resize its screen between captures; a new surface follows it.
  if (!window_ || window_->width() != width || window_->height() != height) {
    window_.reset();
    engine::sdl::WindowOptions wo;
    wo.title = "pairu capture";
    wo.width = width;
    wo.height = height;
    wo.offscreen = true;
    wo.fontPath = fontPath_;
    window_ = engine::sdl::SdlWindow::open(wo);
    if (!window_) return nullptr;
  }
  // As the window does: a scene that has not started yet shows the last picture, or nothing
  // when there was none.
  if (e.sceneSettled()) {
    e.render(frame_.list);
  } else if (frame_.list.width != width || frame_.list.height != gameHeight) {
    frame_.list = {};
    frame_.list.width = width;
    frame_.list.height = gameHeight;
  }
  if (ads) {
    engine::DrawList withAds = frame_.list;
    engine::sdl::TestAdOverlay::append(ads->screen(), width, height, strip, withAds);
    window_->draw(withAds);
  } else {
    window_->draw(frame_.list);
  }
  window_->present();
  frame_.width = window_->capturedWidth();
  frame_.height = window_->capturedHeight();
  frame_.gameHeight = gameHeight;
  frame_.pixels = window_->readPixels();
  return &frame_;
}

bool ScriptedCapture::savePng(const std::string& path) const {
  if (!window_) {
    engine::Log::error("no screenshot written to '" + path + "': nothing was captured");
    return false;
  }
  return window_->savePng(path);
}

std::string ScriptedCapture::captureCommand(QaContext& ctx, const std::vector<std::string>& args) {
  if (args.size() > 1) return "capture takes at most one file name";
  return captureTo(ctx, args.empty() ? nullptr : &args[0]);
}

std::string ScriptedCapture::captureTo(QaContext& ctx, const std::string* path) {
  // The test ads show once the scene's ad placements are there.
  const engine::TestAdDisplay* ads = AdPlacementController::instance ? &ctx.host.services() : nullptr;
  const CapturedFrame* frame = capture(ctx.engine, ads);
  if (!frame) return "fatal: cannot draw offscreen";
  if (onCapture) onCapture(*frame);
  if (path && !savePng(*path)) return "fatal: cannot write " + *path;
  return "";
}

namespace {
bool readSize(const std::string& s, int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && out >= 64 && out <= 8192;
}

// As a player dragging the window's corner: the scene goes on with the screen it was built for.
std::string windowCommand(QaContext& ctx, const std::vector<std::string>& args) {
  int w = 0, h = 0;
  if (args.size() != 2 || !readSize(args[0], w) || !readSize(args[1], h))
    return "window takes a width and a height in pixels (64 to 8192)";
  ctx.engine.device().pixelWidth = w;
  ctx.engine.device().pixelHeight = h;
  return "";
}
}  // namespace

void ScriptedCapture::addCommand(QaRegistry& registry) {
  registry.addCommand("capture", [this](QaContext& ctx, const std::vector<std::string>& args,
                                        const std::string&) { return captureCommand(ctx, args); });
  registry.addCommand("window", [](QaContext& ctx, const std::vector<std::string>& args, const std::string&) {
    return windowCommand(ctx, args);
  });
}

int runScriptedScreenshot(const std::string& scriptPath, const std::string& pngPath, QaOptions options,
                          std::ostream& out, std::ostream& err) {
  std::stringstream script;
  if (scriptPath == "-") {
    script << std::cin.rdbuf();
  } else {
    std::ifstream file(scriptPath);
    if (!file) {
      err << "cannot read the script " << scriptPath << '\n';
      return 1;
    }
    script << file.rdbuf();
  }
  ScriptedCapture capture(gameFontPath());
  options.extend = [&capture](QaRegistry& registry) { capture.addCommand(registry); };
  // The final capture after everything the script did. The file name is handed over as it
  // is, never written into the script, where a quote or a new line in it would be read as
  // script text.
  options.atEnd = [&capture, &pngPath](QaContext& ctx) { return capture.captureTo(ctx, &pngPath); };
  return runQaScript(script, options, out, err);
}

}  // namespace PairuGame
