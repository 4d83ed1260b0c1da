#pragma once
// The command line of the windowed game.
#include <cstdint>
#include <optional>
#include <string>

namespace PairuGame {

struct GameOptions {
  std::string screenshot;         ///< render offscreen and write this PNG, then exit
  std::string scene;              ///< first scene (default "Startup")
  std::string mode;               ///< a GameMode name chosen before the first scene
  int level = 0;                  ///< with `mode`: the level to play (0: the one the store holds)
  int width = 0, height = 0;      ///< window size in pixels (0: fitted to the screen)
  std::optional<double> seconds;  ///< with `screenshot`: game time to run before the capture
  std::optional<uint32_t> seed;
  std::string script;       ///< with `screenshot`: a QA-driver script that reaches the state to capture
  std::string storePath;    ///< default: the user's data directory (in memory for a designer's run)
  std::string levels;       ///< a levels file to play instead of the built-in content
  bool quickStart = false;  ///< skip the start-up wait
  bool autoplay = false;    ///< the bot plays every level on screen
  bool fullscreen = false;  ///< start in fullscreen
  bool verbose = false;     ///< the game's plain log lines go to standard error too
  bool stats = false;       ///< print frame statistics (first frame, frames drawn, CPU use)
  std::optional<double> quitAfter;  ///< end the windowed game after this many seconds (0: the first frame)
  bool help = false, version = false;

  /// The window size to use when none was given: portrait 540 x 960.
  int widthOr(int fallback = 540) const { return width > 0 ? width : fallback; }
  int heightOr(int fallback = 960) const { return height > 0 ? height : fallback; }
  /// A run a designer starts to look at something (a mode, a level, the bot, a screenshot):
  /// it keeps its progress in memory unless --store names a file.
  bool designerRun() const { return !screenshot.empty() || !mode.empty() || autoplay; }
};

/// Parses argv; on a bad command line returns nothing and sets `error` (without the
/// program's name).
std::optional<GameOptions> parseGameOptions(int argc, char** argv, std::string& error);
const char* gameUsage();
/// Prints `error` the GNU way ("pairu: ERROR", then "Try 'pairu --help' ...") and returns 2.
int reportUsageError(const std::string& error);

}  // namespace PairuGame
