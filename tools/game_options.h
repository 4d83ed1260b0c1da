#pragma once
// The command line of the windowed game.
#include <cstdint>
#include <optional>
#include <string>

namespace PairuGame {

struct GameOptions {
  std::string screenshot;  ///< render offscreen and write this PNG, then exit
  std::string scene;       ///< first scene (default "Startup")
  std::string mode;        ///< a GameMode name chosen before the first scene
  int level = 0;           ///< with `mode`: the stored level to play (0: leave the store alone)
  int width = 540, height = 960;
  double seconds = 2.0;  ///< with `screenshot`: game time to run before the capture
  std::optional<uint32_t> seed;
  std::string script;       ///< with `screenshot`: a QA-driver script that reaches the state to capture
  std::string storePath;    ///< default: the user's data directory
  bool quickStart = false;  ///< skip the start-up wait
  bool autoplay = false;    ///< the bot plays every level on screen
  bool help = false, version = false;
};

/// Parses argv; on a bad command line returns nothing and sets `error`.
std::optional<GameOptions> parseGameOptions(int argc, char** argv, std::string& error);
const char* gameUsage();

}  // namespace PairuGame
