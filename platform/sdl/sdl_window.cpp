#include "platform/sdl/sdl_window.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/log.h"
#include "platform/sdl/pointer_tracker.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_system.h"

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
  bool paused = false;
  int offscreenWidth = 0, offscreenHeight = 0;
  int lastWidth = 0, lastHeight = 0;  ///< as reported by the previous poll
  PointerTracker pointers;

  bool openWindowed(const WindowOptions& o);
  bool openOffscreen(const WindowOptions& o);
  void outputSize(int& w, int& h) const;
  void turn(ScreenOrientation o);
  void captureFrame();
  void handle(const SDL_Event& e, WindowEvents& out);
  void handlePointer(const SDL_Event& e, WindowEvents& out);
};

bool SdlWindow::Core::openWindowed(const WindowOptions& o) {
  video = SubsystemRef(SDL_INIT_VIDEO);
  if (!video.ok()) {
    Log::error(std::string("no display: ") + SDL_GetError());
    return false;
  }
  // Without a display server SDL falls back to a driver that shows nothing; a window there
  // would run unseen until killed.
  if (!displayAvailable()) {
    Log::error(std::string("no display: no window can be shown (video driver ") +
               SDL_GetCurrentVideoDriver() + "); --screenshot FILE draws without one");
    return false;
  }
  window.reset(SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window) {
    Log::error(std::string("cannot open a window: ") + SDL_GetError());
    return false;
  }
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

void SdlWindow::Core::handle(const SDL_Event& e, WindowEvents& out) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: out.quit = true; break;
    case SDL_KEYDOWN:
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
        out.backKeyDown = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: handlePointer(e, out); break;
    case SDL_APP_WILLENTERBACKGROUND:
      out.enteredBackground = true;
      paused = true;
      // A finger lifted while the app is away never reports its release.
      pointers.cancelAll();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      out.enteredForeground = true;
      paused = false;
      break;
    default: break;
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

WindowEvents SdlWindow::pollEvents() {
  WindowEvents out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) core_->handle(e, out);
  core_->outputSize(out.width, out.height);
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
  device.backKeyDown = out.backKeyDown;
  device.paused = core_->paused;
  return out;
}

void SdlWindow::bindDevice(Device& device) {
  std::weak_ptr<Core> weak = core_;
  device.applyOrientation = [weak](ScreenOrientation o) {
    if (auto core = weak.lock()) core->turn(o);
  };
  device.openAddress = [](const std::string& address) { return openAddress(address); };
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
