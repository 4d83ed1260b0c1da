/*
 * Validates levels files: loads each one, looks for a tile picture for every name in its pool,
 * prints the findings and counts the files that failed. check() hands over content only when no
 * error was found, and run() takes its presence as the sign of a good file, so it summarises
 * error-free content only.
 */
#include "tools/levels/level_check.h"

#include <filesystem>
#include <ostream>
#include <set>

#include "board/level_content.h"
#include "platform/assets.h"

namespace PairuGame {

namespace {

std::string tileArtDir() { return engine::Assets::path("tiles"); }

}  // namespace

LevelCheck::Result LevelCheck::check(const std::string& file, const std::string& tileDir) {
  LoadResult loaded = loadLevelContent(file);
  Result result;
  result.errors = std::move(loaded.errors);
  result.notices = std::move(loaded.notices);
  // Without content there is no pool to look through, so the loader's errors stand alone.
  if (!loaded.content) return result;
  for (const std::string& name : loaded.content->picturePool) {
    // With an error code the lookup returns false instead of throwing, so a path that cannot be
    // examined is reported like a missing picture.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(tileDir) / (name + ".png"), ec))
      result.errors.push_back(file + ": picturePool: '" + name + "' has no tile picture (" + name +
                              ".png in " + tileDir + "); its tiles would show nothing");
  }
  if (result.errors.empty()) result.content = std::move(loaded.content);
  return result;
}

std::string LevelCheck::summary(const std::string& file, const LevelContent& content) {
  size_t levels = 0;
  // A set, so that a picture dealt in many levels counts once.
  std::set<std::string> used;
  for (const ModeContent& mode : content.modes) {
    levels += mode.Levels.size();
    for (const LevelTemplate& level : mode.Levels) {
      // A level without its own list deals from the whole pool.
      const auto& pictures = level.itemSprites.empty() ? content.picturePool : level.itemSprites;
      used.insert(pictures.begin(), pictures.end());
    }
  }
  return file + ": " + std::to_string(content.modes.size()) + " modes, " + std::to_string(levels) +
         " levels, " + std::to_string(used.size()) + " of " + std::to_string(content.picturePool.size()) +
         " pictures used";
}

int LevelCheck::run(const std::vector<std::string>& files, std::ostream& out) {
  int bad = 0;
  for (const std::string& file : files) {
    const Result result = check(file, tileArtDir());
    // For a file with errors these lines are the whole output; its notices are left out.
    for (const std::string& line : result.errors) out << line << '\n';
    if (result.content) {
      for (const std::string& line : result.notices) out << "note: " << line << '\n';
      out << summary(file, *result.content) << '\n';
    } else {
      ++bad;
    }
  }
  return bad;
}

}  // namespace PairuGame
