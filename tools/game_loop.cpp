#include "tools/game_loop.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <optional>
#include <thread>

#include "board/level_content.h"
#include "game/app_config.h"
#include "game/game_content.h"
#include "game/global_value.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/frame_pacer.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/log_buffer.h"
#include "platform/memory_stats.h"
#include "platform/random.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/sdl_paths.h"
#include "platform/sdl/sdl_window.h"
#include "platform/simulated_services.h"
#include "screens/loading_in_game.h"
#include "tools/autoplay_behaviour.h"
#include "tools/frame_stats.h"
#include "tools/game_setup.h"
#include "tools/scripted_capture.h"
#include "tools/window_ads.h"
#include "tools/window_input.h"

namespace PairuGame {
namespace {

constexpr int kNoWindow = 3;
/// The desktop's name for the game: its menu entry is dist/linux/APP_ID.desktop.
constexpr const char* kAppId = "com.pairustudio.pairu";
/// Where the window's place and size are kept, beside the store but not in it.
constexpr const char* kWindowSettings = "window.cfg";
/// How often a minimised window looks for events.
constexpr int kAwayPollMs = 100;
using Clock = std::chrono::steady_clock;

const char* modeObjectOf(GameMode m) {
  switch (m) {
    case GameMode::ClassicMedium: return "_ClassicMedium";
    case GameMode::ClassicHard: return "_ClassicHard";
    case GameMode::Explosion: return "ArcadeExplosion";
    case GameMode::TimeChallenge: return "ArcadeTimeChallenge";
    case GameMode::NoMistake: return "ArcadeNoMistake";
    default: return "_ClassicEasy";
  }
}

}  // namespace

std::string applyModeOptions(const GameOptions& o) {
  if (o.mode.empty()) return "";
  auto mode = parseGameMode(o.mode);
  if (!mode) return "unknown mode '" + o.mode + "'";
  GlobalValue::Mode(*mode);
  if (o.level <= 0) return "";
  for (const ModeContent& m : GameContent::current().modes) {
    if (m.objectName != modeObjectOf(*mode)) continue;
    if (o.level > static_cast<int>(m.Levels.size()))
      return o.mode + " has " + std::to_string(m.Levels.size()) + " levels; there is no level " +
             std::to_string(o.level);
    GlobalValue::Reach(m.GameModeName, o.level);
    // Past level 1 the stocks come from the store (level 1 deals the mode's own): a level
    // picked on an empty store would otherwise start with none.
    if (o.level > 1) GlobalValue::SeedStocks(m.GameModeName, m.Hint, m.Swap);
    return "";
  }
  return "the level content has no mode " + o.mode;
}

std::string designerStoreNotice(const GameOptions& o) {
  if (!o.designerRun() || !o.storePath.empty()) return "";
  return "pairu: progress is kept in memory for this run and forgotten at exit (--mode, --level, "
         "--autoplay and --screenshot never touch the stored progress; --store FILE keeps it in FILE)";
}

namespace {

std::unique_ptr<engine::KvStore> openGameStore(const GameOptions& o) {
  if (!o.storePath.empty()) return engine::openStore(o.storePath);
  // A screenshot, a level picked by hand or the bot never touch the player's progress.
  if (o.designerRun()) return engine::makeMemoryStore();
  return engine::openStore(engine::defaultStorePath());
}

engine::sdl::WindowOptions windowOptions(const GameOptions& o) {
  engine::sdl::WindowOptions wo;
  wo.width = o.widthOr();
  wo.height = o.heightOr();
  wo.offscreen = !o.screenshot.empty();
  wo.unseenWindowOk = o.quitAfter.has_value();
  wo.fontPath = gameFontPath();
  wo.iconPath = engine::Assets::path("icon/pairu_256.png");
  wo.appId = kAppId;
  wo.fullscreen = o.fullscreen;
  // A size given on the command line is a designer's: it is neither fitted nor remembered.
  wo.fitToScreen = !wo.offscreen && o.width == 0;
  if (wo.fitToScreen) wo.placementPath = engine::settingsPath(kWindowSettings);
  return wo;
}

QaOptions scriptOptions(const GameOptions& o) {
  QaOptions q;
  q.storePath = o.storePath;
  q.levels = o.levels;
  q.screenWidth = o.widthOr();
  q.screenHeight = o.heightOr();
  return q;
}

struct Session {
  engine::Device device;
  std::unique_ptr<engine::sdl::SdlWindow> window;
  std::unique_ptr<engine::AudioBackend> audio;
  std::unique_ptr<engine::KvStore> store;
  // Before the engine, so that the scene's last hooks still reach the services.
  std::unique_ptr<engine::SimulatedServices> services;
  std::unique_ptr<WindowAds> ads;
  std::unique_ptr<engine::Engine> engine;

  /// Draws a frame: the game above the ad strip, the test ads over it.
  void drawFrame() {
    engine::DrawList list;
    engine->render(list);
    ads->draw(list);
    window->draw(list);
    window->present();
  }
};

// For the figure we keep under watch: how much memory a level took to play and draw.
void logPeakMemory() {
  if (double mb = engine::peakResidentMegabytes(); mb >= 0)
    std::cout << "peak resident memory: " << std::lround(mb) << " MB\n";
}

int captureScreenshot(Session& s, const GameOptions& o) {
  // Fixed steps, as the QA driver runs them, so a screenshot replays exactly.
  s.engine->advance(o.seconds.value_or(2.0));
  s.drawFrame();
  if (!s.window->savePng(o.screenshot)) {
    std::cerr << "pairu: could not write " << o.screenshot << "\n";
    return 1;
  }
  std::cout << "wrote " << o.screenshot << " (" << s.window->width() << "x" << s.window->height() << ")\n";
  logPeakMemory();
  return 0;
}

/// The windowed game's frames, in step with the display. Every frame runs the game and
/// builds its draw list; only a frame that looks different from the one on screen (or one
/// the window lost) is drawn and presented, so a still screen costs next to nothing.
class FrameLoop {
 public:
  FrameLoop(Session& s, const GameOptions& o, Clock::time_point programStart)
      : s_(s),
        quitAfter_(o.quitAfter),
        stats_(o.stats ? &std::cout : nullptr, programStart),
        pacer_(s.window->refreshRate(), s.window->presentWaitsForDisplay()) {}

  void run() {
    auto last = Clock::now();
    const auto started = last;
    for (;;) {
      const auto frameStart = Clock::now();
      engine::sdl::WindowEvents ev = s_.window->pollEvents(s_.device);
      if (ev.quit) {
        s_.engine->applicationQuit();
        break;
      }
      s_.ads->fit(s_.device, ev.width, ev.height);
      deliverWindowEvents(*s_.engine, s_.ads->filter(ev));
      mustDraw_ = mustDraw_ || ev.exposed || ev.resized;
      if (ev.minimized) {
        // Nothing shows and nothing runs, as for a phone's app in the background; the time
        // away does not count as a frame's, and the window is drawn afresh when it is back.
        engine::LogBuffer::flush();
        s_.window->waitForEvents(kAwayPollMs);
        last = Clock::now();
        mustDraw_ = true;
        continue;
      }
      const double dt = std::chrono::duration<double>(frameStart - last).count();
      last = frameStart;
      s_.engine->runFrame(std::min(dt, 0.25));
      const bool drawn = drawIfChanged();
      engine::LogBuffer::flush();
      stats_.frameDone(drawn);
      if (quitAfter_ && stats_.anyDrawn() &&
          std::chrono::duration<double>(Clock::now() - started).count() >= *quitAfter_)
        break;
      const auto length = pacer_.frameLength(s_.device.vSyncCount, s_.device.targetFrameRate);
      std::this_thread::sleep_until(pacer_.next(Clock::now(), drawn, length));
    }
    s_.window->savePlacement();
    stats_.report();
  }

 private:
  bool drawIfChanged() {
    // A scene loaded at the end of this pass has not started yet: the window keeps the last
    // picture until it has (its backgrounds chosen, its bars and labels set).
    if (!s_.engine->sceneSettled()) return false;
    s_.engine->render(next_);
    s_.ads->draw(next_);
    if (!mustDraw_ && next_ == shown_) return false;
    s_.window->draw(next_);
    s_.window->present();
    std::swap(shown_, next_);
    mustDraw_ = false;
    return true;
  }

  Session& s_;
  std::optional<double> quitAfter_;
  FrameStats stats_;
  engine::FramePacer pacer_;
  engine::DrawList shown_, next_;
  bool mustDraw_ = true;
};

/// The level content of this run, or the status to stop with: nothing can be played from
/// refused content (the loader has logged every error).
int checkLevelContent(const GameOptions& o) {
  const std::vector<std::string> errors =
      o.levels.empty() ? GameContent::errors() : GameContent::useFile(o.levels);
  if (errors.empty()) return 0;
  engine::LogBuffer::flush();  // the errors first, then what the game makes of them
  std::cerr << "pairu: the level content has " << errors.size() << (errors.size() == 1 ? " error" : " errors")
            << "; nothing can be played\n";
  return 2;
}

}  // namespace

int runGame(const GameOptions& o) {
  const auto programStart = Clock::now();
  // Buffered, and written at the end of every frame: a line at a time to an unbuffered
  // stderr would cost more than most of what the game logs about. The game's plain lines
  // only with --verbose; error lines always.
  engine::LogBuffer::attach(STDERR_FILENO, o.verbose);
  if (std::string notice = designerStoreNotice(o); !notice.empty()) std::cerr << notice << std::endl;
  // After the log, so that assets which cannot be found are reported.
  engine::useSdlAssets();
  if (int status = checkLevelContent(o)) return status;
  if (o.seed) engine::Random::seed(*o.seed);
  LoadingInGame::quickStart = o.quickStart;
  if (!o.script.empty()) {
    int status = runScriptedScreenshot(o.script, o.screenshot, scriptOptions(o), std::cout, std::cerr);
    logPeakMemory();
    return status;
  }
  Session s;
  s.window = engine::sdl::SdlWindow::open(windowOptions(o));
  if (!s.window) return kNoWindow;
  // The window starts in the shape it was given; binding turns it to the device's orientation.
  s.device.orientation = s.window->width() > s.window->height() ? engine::ScreenOrientation::LandscapeLeft
                                                                : engine::ScreenOrientation::Portrait;
  s.window->bindDevice(s.device);
  // A screenshot is silent: it opens no audio device at all.
  if (o.screenshot.empty())
    s.audio = std::make_unique<engine::sdl::MixerAudio>();
  else
    s.audio = std::make_unique<engine::RecordingAudio>();
  s.store = openGameStore(o);
  s.services = std::make_unique<engine::SimulatedServices>(loadAppConfig(defaultAppConfigPath()).testAds);
  s.ads = std::make_unique<WindowAds>(*s.services);
  // The game is laid out above the banner's strip from its first scene on.
  s.ads->fit(s.device, s.window->width(), s.window->height());
  s.device.screenWidth = s.device.pixelWidth;
  s.device.screenHeight = s.device.pixelHeight;
  s.engine = std::make_unique<engine::Engine>(s.device, *s.audio, *s.store);
  s.engine->setServices(s.services->services());
  setUpGame(*s.engine);
  if (std::string error = applyModeOptions(o); !error.empty()) return reportUsageError(error);
  if (o.autoplay) {
    engine::Object& bot = s.engine->createObject("Autoplay");
    bot.addComponent<AutoplayBehaviour>();
    s.engine->keepAcrossLoads(bot);
  }
  std::string first = o.scene.empty() ? "Startup" : o.scene;
  if (!s.engine->loadSceneNow(first)) {
    return reportUsageError("unknown scene '" + first + "'");
  }
  if (!o.screenshot.empty()) return captureScreenshot(s, o);
  FrameLoop(s, o, programStart).run();
  return 0;
}

}  // namespace PairuGame
