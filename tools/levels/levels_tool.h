#pragma once
// pairu-levels, the level designer's tool: `check` lists every error of levels files,
// `analyse` lets the bot play the levels many times and tells how hard each one is.
#include <iosfwd>

namespace PairuGame {

struct LevelsOptions;

/// The whole command line; returns the exit status (0 done, 1 errors found or a failure,
/// 2 a bad command line).
int levelsMain(int argc, char** argv);

/// `analyse` with parsed options; the tables go to `out`, progress and failures to `err`.
int analyseLevels(const LevelsOptions& options, std::ostream& out, std::ostream& err);

}  // namespace PairuGame
