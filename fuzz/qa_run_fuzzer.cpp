// Whole QA scripts through the driver, as a tester might write (or mistype) them: a bad
// script ends with status 2 and one "line N: ..." line, any other failure with status 1 and
// one line; nothing crashes or hangs. Slow (each script boots the game), so scripts are kept
// to a budget of game time; reading files (`levels`) is left to the loader's own target.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/sdl/sdl_paths.h"
#include "tools/qa_driver.h"
#include "tools/qa_script.h"

using namespace PairuGame;

namespace {

constexpr double kMaxAdvanceSeconds = 20;
constexpr int kMaxScenes = 4, kMaxAutoplays = 1, kMaxLines = 200;

/// Whether the script stays within the budget; words that do not parse cost nothing, since
/// the driver stops at them.
bool withinBudget(const std::string& script) {
  std::istringstream in(script);
  std::string text, error;
  QaLine line;
  double seconds = 0;
  int scenes = 0, autoplays = 0, lines = 0;
  while (std::getline(in, text)) {
    if (++lines > kMaxLines) return false;
    if (isQaCommentOrBlank(text) || !parseQaLine(text, line, error)) continue;
    double s = 0;
    if (line.name == "advance" && line.args.size() == 1 && parseQaSeconds(line.args[0], s)) seconds += s;
    scenes += line.name == "scene";
    autoplays += line.name == "autoplay";
    if (line.name == "levels") return false;
  }
  return seconds <= kMaxAdvanceSeconds && scenes <= kMaxScenes && autoplays <= kMaxAutoplays;
}

bool oneLine(const std::string& text) { return !text.empty() && text.find('\n') == text.size() - 1; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The scenes read the game's assets as the game does (found beside the program).
  static const bool assets = (engine::useSdlAssets(), true);
  (void)assets;
  std::string script(reinterpret_cast<const char*>(data), size);
  if (!withinBudget(script)) return -1;  // not worth keeping in the corpus
  std::istringstream in(script);
  std::ostringstream out, err;
  int status = runQaScript(in, QaOptions{}, out, err);
  bool keptTheContract = (status == 0 && err.str().empty()) ||
                         (status == 2 && oneLine(err.str()) && err.str().rfind("line ", 0) == 0) ||
                         (status == 1 && oneLine(err.str()));
  if (!keptTheContract) __builtin_trap();
  return 0;
}
