#pragma once
// The level content of this run: the built-in file, loaded once, or a file the QA driver
// named, and the QA driver's field overrides applied to every template handed out after
// they were set.
#include <string>
#include <utility>
#include <vector>

#include "board/level_content.h"
#include "board/level_template.h"

namespace PairuGame {

class GameContent {
 public:
  /// The content to build the play scene from; the built-in file on first use. Bad
  /// built-in content gives an empty mode list (each mode then has no levels), logged.
  static const LevelContent& current();
  /// Why the content this run builds its levels from is refused: the built-in content's
  /// errors (loading it on first use) unless a good file is in use; empty when all is well.
  static const std::vector<std::string>& errors();
  /// Takes the content from `path` from now on. A bad or unreadable file is refused: the
  /// built-in content stays in use and the errors (also logged) are returned.
  static std::vector<std::string> useFile(const std::string& path);
  /// Back to the built-in content and no overrides.
  static void reset();

  /// Field overrides (name, value text) applied, in order, to every template handed out.
  static void setOverrides(std::vector<std::pair<std::string, std::string>> overrides);
  static const std::vector<std::pair<std::string, std::string>>& overrides();
  /// `level` with the overrides applied; a value that does not apply is logged and skipped.
  static LevelTemplate withOverrides(const LevelTemplate& level);
};

}  // namespace PairuGame
