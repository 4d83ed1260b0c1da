#pragma once
// The headless QA driver: runs the real game from a line-based script and prints one JSON
// object per `dump`. See the README for the script language.
#include <iosfwd>
#include <string>

namespace PairuGame {

struct QaOptions {
  std::string storePath;  ///< empty: a fresh in-memory store
};

/// Runs `script` to its end. Returns the exit status: 0 done, 2 bad script or arguments
/// (one "line N: ..." line on `err`), 1 any other failure (one line on `err`).
int runQaScript(std::istream& script, const QaOptions& options, std::ostream& out, std::ostream& err);

/// The command line of `pairu-qa`: [--store FILE] [--quick-start] [SCRIPT].
int qaMain(int argc, char** argv);

}  // namespace PairuGame
