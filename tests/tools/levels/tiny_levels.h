#pragma once
// A small good levels file for the level tools' tests: every mode with two 2 x 4 levels of
// 2 kinds, no gravity and no locks, dealt from four pictures.
#include <nlohmann/json.hpp>

namespace PairuGame::test_support {

inline nlohmann::json tinyLevels() {
  const char* modes[][3] = {{"_ClassicEasy", "Easy", "ClassicEasy"},
                            {"_ClassicMedium", "Medium", "ClassicMedium"},
                            {"_ClassicHard", "Hard", "ClassicHard"},
                            {"ArcadeNoMistake", "No Mistake", "NoMistake"},
                            {"ArcadeExplosion", "Explosion", "Explosion"},
                            {"ArcadeTimeChallenge", "Arcade TimeChallenge", "TimeChallenge"}};
  nlohmann::json doc;
  doc["picturePool"] = {"tile_00", "tile_01", "tile_02", "tile_03"};
  for (auto& [object, name, mode] : modes) {
    nlohmann::json level = {{"Mode", mode},
                            {"rowItems", 2},
                            {"columnItem", 4},
                            {"maxTypeOfItems", 2},
                            {"sizeOfItem", 100},
                            {"_ArcadeGravityDirection", "None"},
                            {"ArcadeExplosionItemsLockedCouple", 0}};
    doc["modes"][object] = {{"GameModeName", name}, {"Levels", nlohmann::json::array({level, level})}};
  }
  return doc;
}

}  // namespace PairuGame::test_support
