#include "platform/sdl/sdl_window.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/log.h"
#include "platform/sdl/pointer_tracker.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_system.h"
#include "platform/sdl/window_placement.h"

namespace engine::sdl {
namespace {

bool isLandscape(ScreenOrientation o) {
  return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

// On phones the system, not the window size, decides the orientation; this tells it which
// ones the game accepts.
void allowOrientations(ScreenOrientation o) {
  const char* allowed = o == ScreenOrientation::AutoRotation
                            ? "Portrait PortraitUpsideDown LandscapeLeft LandscapeRight"
                        : isLandscape(o) ? "LandscapeLeft LandscapeRight"
                                         : "Portrait PortraitUpsideDown";
  SDL_SetHint(SDL_HINT_ORIENTATIONS, allowed);
}

/// The usable area (without task bars and docks) of every display, the main one first.
std::vector<ScreenArea> usableAreas() {
  std::vector<ScreenArea> areas;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0)
      areas.push_back({r.x, r.y, r.w, r.h});
  }
  return areas;
}

void setIcon(SDL_Window* window, const std::string& path) {
  if (path.empty()) return;
  SurfacePtr icon(IMG_Load_RW(SDL_RWFromFile(path.c_str(), "rb"), 1));
  if (!icon) {
    Log::error("window icon " + path + " does not load: " + IMG_GetError());
    return;
  }
  SDL_SetWindowIcon(window, icon.get());
}

}  // namespace

// Members are declared in the order they are made, so that they are destroyed in reverse:
// textures before their renderer, the renderer before its window or surface, and the
// video subsystem last.
struct SdlWindow::Core {
  SubsystemRef video;
  WindowPtr window;
  SurfacePtr target;  ///< offscreen: the frame is drawn into this
  RendererPtr renderer;
  std::unique_ptr<SdlRenderer> drawer;
  SurfacePtr lastFrame;
  bool offscreen = false;
  bool capture = false;
  bool captureFailed = false;
  int offscreenWidth = 0, offscreenHeight = 0;
  int lastWidth = 0, lastHeight = 0;  ///< as reported by the previous poll
  PointerTracker pointers;
  std::unique_ptr<SdlInput> input;
  bool focused = true, minimized = false, background = false;
  bool away = false;  ///< as last reported
  /// Set until the window's next exposure, when its frame is brought onto the screen: a new
  /// window (and centred, when it was fitted), one back from fullscreen.
  enum class FrameCheck { None, Clamp, Centre } frameCheck = FrameCheck::None;
  WindowPlacement normal;  ///< where the window is when neither maximised nor fullscreen
  std::string placementPath;

  WindowPlacement firstPlacement(const WindowOptions& o, bool& fitted) const;
  void keepFrameOnScreen(bool centre);
  bool openWindowed(const WindowOptions& o);
  bool openOffscreen(const WindowOptions& o);
  void outputSize(int& w, int& h) const;
  void turn(ScreenOrientation o);
  void captureFrame();
  void handle(const SDL_Event& e, WindowEvents& out);
  void handlePointer(const SDL_Event& e, WindowEvents& out);
  void handleWindow(const SDL_WindowEvent& e, WindowEvents& out);
  void noteAway(WindowEvents& out);
  bool isFullscreen() const;
  void setFullscreen(bool on);
};

WindowPlacement SdlWindow::Core::firstPlacement(const WindowOptions& o, bool& fitted) const {
  const std::vector<ScreenArea> screens = usableAreas();
  if (!placementPath.empty())
    if (auto saved = WindowPlacement::load(placementPath);
        saved && saved->reachable(screens.data(), static_cast<int>(screens.size())))
      return *saved;
  fitted = true;
  return WindowPlacement::fitted(screens.empty() ? ScreenArea{0, 0, o.width, o.height} : screens.front(),
                                 o.width, o.height);
}

// The window manager's frame is known only once the window is up (and the manager has
// placed it): the window is then made smaller and moved, if need be, so that its title bar
// and edges stay on the usable area; a fitted one is also centred.
void SdlWindow::Core::keepFrameOnScreen(bool centre) {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window.get(), &top, &left, &bottom, &right) != 0) return;
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window.get()));
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window.get(), &x, &y);
  SDL_GetWindowSize(window.get(), &w, &h);
  const int roomW = usable.w - left - right, roomH = usable.h - top - bottom;
  if (w > roomW || h > roomH) {
    const double scale = std::min(double(roomW) / w, double(roomH) / h);
    w = int(w * scale);
    h = int(h * scale);
    SDL_SetWindowSize(window.get(), w, h);
  }
  const int minX = usable.x + left, minY = usable.y + top;
  const int nx = centre ? minX + (roomW - w) / 2 : std::clamp(x, minX, minX + roomW - w);
  const int ny = centre ? minY + (roomH - h) / 2 : std::clamp(y, minY, minY + roomH - h);
  if (nx != x || ny != y) SDL_SetWindowPosition(window.get(), nx, ny);
}

bool SdlWindow::Core::openWindowed(const WindowOptions& o) {
  if (!o.appId.empty()) {
    // The desktop matches a window to its menu entry (and icon) by this name, which SDL
    // reads from the environment; one the player set stays.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", o.appId.c_str(), 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", o.appId.c_str(), 0);
  }
  video = SubsystemRef(SDL_INIT_VIDEO);
  if (!video.ok()) {
    Log::error(std::string("no display: ") + SDL_GetError());
    return false;
  }
  // Without a display server SDL falls back to a driver that shows nothing; a window there
  // would run unseen until killed.
  if (!o.unseenWindowOk && !displayAvailable()) {
    Log::error(std::string("no display: no window can be shown (video driver ") +
               SDL_GetCurrentVideoDriver() + "); --screenshot FILE draws without one");
    return false;
  }
  placementPath = o.placementPath;
  WindowPlacement p;
  p.width = o.width;
  p.height = o.height;
  p.x = p.y = int(SDL_WINDOWPOS_CENTERED);
  bool fitted = false;
  if (o.fitToScreen) p = firstPlacement(o, fitted);
  const Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (p.maximized ? SDL_WINDOW_MAXIMIZED : 0);
  window.reset(SDL_CreateWindow(o.title.c_str(), p.x, p.y, p.width, p.height, flags));
  if (!window) {
    Log::error(std::string("cannot open a window: ") + SDL_GetError());
    return false;
  }
  // A size asked for on the command line is kept as it is.
  if (o.fitToScreen) frameCheck = fitted ? FrameCheck::Centre : FrameCheck::Clamp;
  SDL_GetWindowPosition(window.get(), &p.x, &p.y);
  SDL_GetWindowSize(window.get(), &p.width, &p.height);
  normal = p;
  setIcon(window.get(), o.iconPath);
  if (o.fullscreen || p.fullscreen) setFullscreen(true);
  input = std::make_unique<SdlInput>();
  Uint32 vsync = o.vSyncCount > 0 ? SDL_RENDERER_PRESENTVSYNC : 0;
  renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | vsync));
  if (!renderer) {
    Log::info(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer) Log::error(std::string("cannot draw into the window: ") + SDL_GetError());
  return renderer != nullptr;
}

bool SdlWindow::Core::openOffscreen(const WindowOptions& o) {
  // Overrides SDL_VIDEODRIVER from the environment, since offscreen was asked for; the hint
  // is taken back at once so that a later windowed SdlWindow gets a real display.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  video = SubsystemRef(SDL_INIT_VIDEO);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!video.ok()) {
    Log::info(std::string("offscreen video driver unavailable (") + SDL_GetError() + "); events only");
    video = SubsystemRef(SDL_INIT_EVENTS);
  } else if (std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0) {
    window.reset(SDL_CreateWindow(o.title.c_str(), 0, 0, o.width, o.height, SDL_WINDOW_HIDDEN));
  }
  // Square, so that turning between portrait and landscape fits without a new surface
  // (and without losing the textures that belong to the renderer).
  int side = std::max(o.width, o.height);
  // ARGB8888, the format SDL's own blitters are quickest in and its textures are made in.
  target.reset(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
  if (target) renderer.reset(SDL_CreateSoftwareRenderer(target.get()));
  if (!renderer) {
    Log::error(std::string("cannot draw offscreen: ") + SDL_GetError());
    return false;
  }
  offscreenWidth = o.width;
  offscreenHeight = o.height;
  return true;
}

void SdlWindow::Core::outputSize(int& w, int& h) const {
  if (offscreen) {
    w = offscreenWidth;
    h = offscreenHeight;
  } else if (SDL_GetRendererOutputSize(renderer.get(), &w, &h) != 0) {
    SDL_GetWindowSize(window.get(), &w, &h);
  }
}

void SdlWindow::Core::turn(ScreenOrientation o) {
  allowOrientations(o);
  if (o == ScreenOrientation::AutoRotation) return;
  bool landscape = isLandscape(o);
  if (offscreen) {
    if ((offscreenWidth > offscreenHeight) != landscape) std::swap(offscreenWidth, offscreenHeight);
    return;
  }
  int w = 0, h = 0;
  SDL_GetWindowSize(window.get(), &w, &h);
  if ((w > h) != landscape) SDL_SetWindowSize(window.get(), h, w);
}

void SdlWindow::Core::captureFrame() {
  int w = 0, h = 0;
  outputSize(w, h);
  if (w <= 0 || h <= 0) return;
  if (!lastFrame || lastFrame->w != w || lastFrame->h != h)
    lastFrame.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888));
  SDL_Rect area{0, 0, w, h};
  if (lastFrame && SDL_RenderReadPixels(renderer.get(), &area, SDL_PIXELFORMAT_RGBA8888, lastFrame->pixels,
                                        lastFrame->pitch) == 0)
    return;
  if (!captureFailed) Log::error(std::string("cannot read the frame back: ") + SDL_GetError());
  captureFailed = true;
  lastFrame.reset();
}

void SdlWindow::Core::handlePointer(const SDL_Event& e, WindowEvents& out) {
  int pw = 0, ph = 0;
  outputSize(pw, ph);
  bool down = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN;
  int64_t pointer = kMousePointer;
  Vec2 pos;
  if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
    // SDL also reports every touch as a mouse click; the finger events already count it.
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window.get(), &ww, &wh);
    pos = PointerTracker::pointsToPixels(e.button.x, e.button.y, ww, wh, pw, ph);
  } else {
    if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
    pointer = e.tfinger.fingerId;
    pos = PointerTracker::fingerToPixels(e.tfinger.x, e.tfinger.y, pw, ph);
  }
  if (down)
    pointers.press(pointer, pos, out);
  else
    pointers.release(pointer, pos, out);
}

void SdlWindow::Core::noteAway(WindowEvents& out) {
  const bool now = !focused || minimized || background;
  if (now == away) return;
  away = now;
  out.away = now;
}

bool SdlWindow::Core::isFullscreen() const {
  return window && (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::Core::setFullscreen(bool on) {
  if (!window || offscreen || on == isFullscreen()) return;
  // The desktop's own mode: no mode switch, and the window comes back as it was.
  if (SDL_SetWindowFullscreen(window.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::error(std::string("cannot switch fullscreen: ") + SDL_GetError());
  else if (!on)
    frameCheck = FrameCheck::Clamp;
}

void SdlWindow::Core::handleWindow(const SDL_WindowEvent& e, WindowEvents& out) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: minimized = true; break;
    case SDL_WINDOWEVENT_EXPOSED:
      out.exposed = true;
      if (frameCheck != FrameCheck::None && !isFullscreen()) {
        keepFrameOnScreen(frameCheck == FrameCheck::Centre);
        frameCheck = FrameCheck::None;
      }
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      minimized = false;
      out.exposed = true;
      break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (window && (SDL_GetWindowFlags(window.get()) &
                     (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) == 0) {
        SDL_GetWindowPosition(window.get(), &normal.x, &normal.y);
        SDL_GetWindowSize(window.get(), &normal.width, &normal.height);
      }
      break;
    default: break;
  }
  noteAway(out);
}

void SdlWindow::Core::handle(const SDL_Event& e, WindowEvents& out) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: out.quit = true; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: handlePointer(e, out); break;
    case SDL_WINDOWEVENT: handleWindow(e.window, out); break;
    case SDL_APP_WILLENTERBACKGROUND:
      background = true;
      // A finger lifted while the app is away never reports its release.
      pointers.cancelAll();
      noteAway(out);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      background = false;
      out.exposed = true;
      noteAway(out);
      break;
    default:
      if (input) input->handle(e, out);
      break;
  }
}

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options) {
  // On Android the back button would otherwise end the activity instead of reaching us.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  allowOrientations(options.width > options.height ? ScreenOrientation::LandscapeLeft
                                                   : ScreenOrientation::Portrait);
  auto core = std::make_shared<Core>();
  core->offscreen = options.offscreen;
  core->capture = options.offscreen;
  if (!(options.offscreen ? core->openOffscreen(options) : core->openWindowed(options))) return nullptr;
  // Keys reach an offscreen window too (pushed events, in tests); gamepads only a real one.
  if (!core->input) core->input = std::make_unique<SdlInput>(false);
  core->drawer = std::make_unique<SdlRenderer>(core->renderer.get(), options.fontPath);
  if (core->offscreen) core->drawer->setSoftwareTarget(core->target.get());
  core->outputSize(core->lastWidth, core->lastHeight);
  return std::make_unique<SdlWindow>(Key{}, std::move(core));
}

SdlWindow::SdlWindow(Key, std::shared_ptr<Core> core) : core_(std::move(core)) {}
SdlWindow::~SdlWindow() = default;

int SdlWindow::width() const {
  int w = 0, h = 0;
  core_->outputSize(w, h);
  return w;
}

int SdlWindow::height() const {
  int w = 0, h = 0;
  core_->outputSize(w, h);
  return h;
}

bool SdlWindow::offscreen() const { return core_->offscreen; }
SdlRenderer& SdlWindow::renderer() { return *core_->drawer; }
void SdlWindow::draw(const DrawList& list) { core_->drawer->draw(list); }

void SdlWindow::present() {
  // After a present the back buffer's contents are undefined, so the copy is taken first.
  if (core_->capture) core_->captureFrame();
  SDL_RenderPresent(core_->renderer.get());
}

void SdlWindow::setVSync(int vSyncCount) {
  if (!core_->offscreen) SDL_RenderSetVSync(core_->renderer.get(), vSyncCount > 0 ? 1 : 0);
}

double SdlWindow::refreshRate() const {
  if (core_->offscreen || !core_->window) return 0;
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(core_->window.get(), &mode) != 0) return 0;
  return mode.refresh_rate > 0 ? double(mode.refresh_rate) : 0;
}

bool SdlWindow::presentWaitsForDisplay() const {
  SDL_RendererInfo info;
  if (core_->offscreen || SDL_GetRendererInfo(core_->renderer.get(), &info) != 0) return false;
  return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

WindowEvents SdlWindow::pollEvents() {
  WindowEvents out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) core_->handle(e, out);
  core_->outputSize(out.width, out.height);
  out.minimized = core_->minimized;
  out.resized = out.width != core_->lastWidth || out.height != core_->lastHeight;
  core_->lastWidth = out.width;
  core_->lastHeight = out.height;
  return out;
}

WindowEvents SdlWindow::pollEvents(Device& device) {
  WindowEvents out = pollEvents();
  // The screen size changes only when a scene is built; the engine scales the scene into
  // the window until then.
  device.pixelWidth = out.width;
  device.pixelHeight = out.height;
  return out;
}

void SdlWindow::waitForEvents(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

void SdlWindow::setFullscreen(bool on) { core_->setFullscreen(on); }
bool SdlWindow::fullscreen() const { return core_->isFullscreen(); }

void SdlWindow::savePlacement() const {
  const Core& c = *core_;
  if (c.offscreen || !c.window || c.placementPath.empty()) return;
  WindowPlacement p = c.normal;
  const Uint32 flags = SDL_GetWindowFlags(c.window.get());
  p.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
  p.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
  p.save(c.placementPath);
}

void SdlWindow::bindDevice(Device& device) {
  std::weak_ptr<Core> weak = core_;
  device.applyOrientation = [weak](ScreenOrientation o) {
    if (auto core = weak.lock()) core->turn(o);
  };
  device.toggleFullscreen = [weak] {
    if (auto core = weak.lock()) core->setFullscreen(!core->isFullscreen());
  };
  device.openAddress = [](const std::string& address) { return openAddress(address); };
  float dpi = 0;
  if (core_->window && !core_->offscreen &&
      SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(core_->window.get()), nullptr, &dpi, nullptr) == 0)
    device.dpi = dpi;
  setVSync(device.vSyncCount);
  core_->turn(device.orientation);
  device.screenWidth = device.pixelWidth = width();
  device.screenHeight = device.pixelHeight = height();
}

void SdlWindow::setCaptureFrames(bool on) { core_->capture = on || core_->offscreen; }

std::vector<uint32_t> SdlWindow::readPixels() const {
  const SDL_Surface* s = core_->lastFrame.get();
  if (!s) return {};
  std::vector<uint32_t> pixels(size_t(s->w) * size_t(s->h));
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&pixels[size_t(y) * size_t(s->w)],
                static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), size_t(s->w) * 4);
  return pixels;
}

int SdlWindow::capturedWidth() const { return core_->lastFrame ? core_->lastFrame->w : 0; }
int SdlWindow::capturedHeight() const { return core_->lastFrame ? core_->lastFrame->h : 0; }

bool SdlWindow::savePng(const std::string& path) const {
  if (!core_->lastFrame) {
    Log::error("no screenshot written to '" + path + "': no frame has been captured");
    return false;
  }
  if (IMG_SavePNG(core_->lastFrame.get(), path.c_str()) != 0) {
    Log::error("cannot write screenshot '" + path + "': " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine::sdl
