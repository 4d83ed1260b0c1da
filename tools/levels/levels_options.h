#pragma once
// The command line of pairu-levels, the level designer's tool: GNU style, read with
// getopt_long.
#include <optional>
#include <string>
#include <vector>

#include "tools/levels/level_playthrough.h"

namespace PairuGame {

struct LevelsOptions {
  enum class Command { Check, Analyse, Help, Version };
  Command command = Command::Help;
  std::vector<std::string> files;  ///< check: one or more; analyse: at most one (none: built-in)
  std::string mode;                ///< analyse: a GameMode name, or empty for every mode
  int level = 0;                   ///< analyse: only this level (0: every level)
  int seeds = 20;                  ///< analyse: plays per level, with seeds 1..seeds
  int jobs = 0;                    ///< analyse: worker processes (0: one per core)
  double pace = 0.5;               ///< analyse: game seconds the bot lets pass after each tap
  double look =
      LevelPlaythrough::kGoodPlayerLook;  ///< analyse: seconds per tile looked at before a pair is spotted
  bool plainBot = false;                  ///< analyse: the bot that looks one move ahead, not the planner
  std::string csvPath;                    ///< analyse: also write the figures as CSV
  std::string chartPath;                  ///< analyse: also write an SVG chart per mode
};

/// Parses argv. On a bad command line returns nothing and sets `error` to the line to print
/// (getopt_long has already printed its own complaint for an unknown option, and `error` is
/// then empty).
std::optional<LevelsOptions> parseLevelsOptions(int argc, char** argv, std::string& error);
/// The --help text.
std::string levelsUsage();

}  // namespace PairuGame
