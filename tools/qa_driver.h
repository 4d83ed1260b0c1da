#pragma once
// The headless QA driver: runs the real game from a line-based script and prints one JSON
// object per `dump`. See the README for the script language.
#include <functional>
#include <iosfwd>
#include <string>

namespace PairuGame {

class QaRegistry;
struct QaContext;

struct QaOptions {
  std::string storePath;                        ///< empty: a fresh in-memory store
  int screenWidth = 1080, screenHeight = 1920;  ///< the screen until a `screen` command
  std::string levels;  ///< a levels file taken before the script runs, as its `levels` command would
  /// Teaches the driver more commands before the script runs (e.g. the screenshot's `capture`).
  std::function<void(QaRegistry&)> extend;
  /// Runs on the scene the script left, once it has run to its end (e.g. the screenshot's
  /// final capture); answers as a registered command does ("" done, "fatal: ..." a failure).
  std::function<std::string(QaContext&)> atEnd;
};

/// Runs `script` to its end. Returns the exit status: 0 done, 2 bad script or arguments
/// (one "line N: ..." line on `err`), 1 any other failure (one line on `err`).
int runQaScript(std::istream& script, const QaOptions& options, std::ostream& out, std::ostream& err);

/// The command line of `pairu-qa`: [--store FILE] [--quick-start] [SCRIPT].
int qaMain(int argc, char** argv);

}  // namespace PairuGame
