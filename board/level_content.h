#pragma once
// The level content: the picture pool and the six mode objects of the play scene with their
// levels, read from a JSON file and checked before a single tile is dealt.
//
// {
//   "picturePool": ["tile_00", "tile_01", ...],
//   "modes": {
//     "_ClassicEasy": {"GameModeName": "Classic Easy", "Message": "...", "Hint": 9, "Swap": 15,
//                      "Levels": [{"rowItems": 4, "columnItem": 4, "sizeOfItem": 140,
//                                  "maxTypeOfItems": 4, "_ArcadeGravityDirection": "None"}, ...]},
//     "_ClassicMedium": {...}, "_ClassicHard": {...}, "ArcadeNoMistake": {...},
//     "ArcadeExplosion": {...}, "ArcadeTimeChallenge": {...}
//   }
// }
//
// A level lists only the fields that differ from a fresh template. Keys starting with "//"
// are notes for designers and are skipped everywhere.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/level_template.h"
#include "board/template_checks.h"
#include "game/game_mode.h"

namespace PairuGame {

/// One mode object of the play scene.
struct ModeContent {
  std::string objectName;  ///< "_ClassicEasy", ...
  std::string GameModeName = "Game Mode";
  std::string Message = "Message of the game mode";
  int Hint = 9;
  int Swap = 15;
  std::vector<LevelTemplate> Levels;
};

struct LevelContent {
  std::vector<std::string> picturePool;  ///< picture names, as the tile art is named
  std::vector<ModeContent> modes;        ///< in the order of modeObjectNames()

  /// The mode object named `objectName`, or null.
  const ModeContent* findMode(std::string_view objectName) const;
};

struct LoadResult {
  std::optional<LevelContent> content;  ///< set only when there are no errors
  std::vector<std::string> errors;      ///< each names the file, and the mode, level and field
  std::vector<std::string> notices;     ///< defaults taken and progress shared: not errors
  bool ok() const { return content.has_value() && errors.empty(); }
};

/// The six mode objects, in the order of the play scene's mode manager.
std::span<const std::string_view> modeObjectNames();
/// The mode object that plays `mode` (Gravity plays the ClassicEasy levels; a value outside
/// the enumeration falls back to _ClassicEasy).
std::string_view modeObjectName(GameMode mode);
/// The mode whose rules the levels of mode object `objectName` play (the Mode they carry).
GameMode modeOfObject(std::string_view objectName);

/// Reads and checks a level file. Every error is also written to the log as an error line.
LoadResult loadLevelContent(const std::string& path);
/// The same from text; `sourceName` stands for the file in the messages.
LoadResult parseLevelContent(std::string_view text, const std::string& sourceName);
/// Path of the built-in content, assets/levels.json.
std::string builtInLevelsPath();

}  // namespace PairuGame
