#pragma once
// Plays many levels many times over, spread across worker processes: the game keeps its
// state in statics (the scene's singletons, the chosen mode, the random generator, the
// engine being run), so two plays cannot share a process at the same time, but separate
// processes can run side by side.
#include <functional>
#include <string>
#include <vector>

#include "tools/levels/level_playthrough.h"

namespace PairuGame {

class LevelAnalysis {
 public:
  /// One play to make.
  struct Job {
    std::string modeObject;  ///< of the content the game runs on (GameContent)
    int level = 1;
    uint32_t seed = 1;
  };

  /// Plays every job, `workers` at a time (1: in this process), the bot playing `how`. `progress(done,
  /// total)` is called now and then from this process. The figures come back in the order of `jobs`, whatever
  /// order they were played in; empty with `error` set when a worker failed. How the bot plays every job.
  struct Play {
    double pace = 0.5;
    double look = LevelPlaythrough::kGoodPlayerLook;
    AutoplayBot::Style style = AutoplayBot::Style::Planner;
  };

  static std::vector<PlayFigures> run(const std::vector<Job>& jobs, int workers, const Play& how,
                                      const std::function<void(size_t, size_t)>& progress,
                                      std::string& error);
};

}  // namespace PairuGame
