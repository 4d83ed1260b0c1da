#pragma once
// `pairu-levels check`: every error of every levels file, each naming the file, the mode, the
// level and the field, and a one-line summary of each good file.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "board/level_content.h"

namespace PairuGame {

class LevelCheck {
 public:
  struct Result {
    std::vector<std::string> errors;
    std::vector<std::string> notices;     ///< defaults the file takes, progress modes share
    std::optional<LevelContent> content;  ///< set when there are no errors
  };
  /// Checks each file; writes its errors, one a line, or its notes and summary to `out`. Returns the
  /// number of files with errors.
  static int run(const std::vector<std::string>& files, std::ostream& out);
  /// Every error of one file: the loader's, then pictures of the pool that have no tile art
  /// under `tileDir` (a tile would show nothing).
  static Result check(const std::string& file, const std::string& tileDir);
  /// "FILE: 6 modes, 138 levels, 40 of 48 pictures used".
  static std::string summary(const std::string& file, const LevelContent& content);
};

}  // namespace PairuGame
