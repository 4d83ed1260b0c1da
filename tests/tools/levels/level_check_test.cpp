// pairu-levels check: every error of every file, and a summary line for a good one.
#include "tools/levels/level_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/assets.h"
#include "tests/test_support.h"
#include "tests/tools/levels/tiny_levels.h"

namespace {

using namespace PairuGame;
using Json = nlohmann::json;

// Saves level documents as JSON files in a temporary folder and runs the checker over them. Each
// test starts from tinyLevels() and changes a few fields, so what the checker reports can be
// traced to those changes. LevelCheck::run goes through several files and prints lines, while
// LevelCheck::check takes one file and a folder of tile pictures and returns its errors or its
// content. write() hands back the path because the printed lines begin with it.
std::string write(const engine::test_support::TempDir& dir, const std::string& name, const Json& doc) {
  const std::string path = (dir.path() / name).string();
  std::ofstream(path) << doc.dump(1);
  return path;
}

TEST(LevelCheck, AGoodFileGetsItsSummaryAndABrokenOneEveryErrorOfIt) {
  engine::test_support::TempDir dir;
  const std::string good = write(dir, "good.json", test_support::tinyLevels());
  Json doc = test_support::tinyLevels();
  // The key lacks the last letter of maxTypeOfItems, and assigning to it adds a new field. Index 1
  // is level 2 in the messages, which count from 1.
  doc["modes"]["_ClassicEasy"]["Levels"][1]["maxTypeOfItem"] = 2;
  // Three by three makes 9 tiles, an odd number that cannot be joined in pairs.
  doc["modes"]["ArcadeExplosion"]["Levels"][0]["rowItems"] = 3;
  doc["modes"]["ArcadeExplosion"]["Levels"][0]["columnItem"] = 3;
  doc["modes"]["ArcadeTimeChallenge"]["Levels"][1]["timer"] = -5;
  const std::string broken = write(dir, "broken.json", doc);
  std::ostringstream out;
  EXPECT_EQ(LevelCheck::run({good, broken, (dir.path() / "missing.json").string()}, out), 2);
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // One summary, three errors of the broken file and one for the missing file: the check goes on
  // after an error, both within a file and on to the next.
  ASSERT_EQ(lines.size(), 5u) << out.str();
  EXPECT_EQ(lines[0], good + ": 6 modes, 12 levels, 4 of 4 pictures used");
  EXPECT_EQ(lines[1].rfind(broken + ": _ClassicEasy level 2: unknown field 'maxTypeOfItem'", 0), 0u)
      << lines[1];
  EXPECT_EQ(lines[2].rfind(broken + ": ArcadeExplosion level 1: rowItems x columnItem: 3 x 3 = 9 tiles", 0),
            0u)
      << lines[2];
  EXPECT_EQ(lines[3].rfind(broken + ": ArcadeTimeChallenge level 2: timer: -5 s", 0), 0u) << lines[3];
  EXPECT_NE(lines[4].find("missing.json: cannot open the level file"), std::string::npos) << lines[4];
}

TEST(LevelCheck, APictureWithoutTileArtIsAnError) {
  engine::test_support::TempDir dir;
  Json doc = test_support::tinyLevels();
  // Nothing else is changed, so this name must give exactly one error.
  doc["picturePool"].push_back("tile_99");
  const std::string path = write(dir, "art.json", doc);
  const LevelCheck::Result result = LevelCheck::check(path, engine::Assets::path("tiles"));
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_NE(result.errors[0].find("picturePool: 'tile_99' has no tile picture"), std::string::npos)
      << result.errors[0];
  // A file with an error yields no content, so callers must look before they use it.
  EXPECT_FALSE(result.content);
}

TEST(LevelCheck, TheSummaryCountsThePicturesLevelsCanDeal) {
  Json doc = test_support::tinyLevels();
  // The references change `doc` itself: every level is cut down to the same two pictures, so 2 of
  // the pool's 4 count as used.
  for (auto& [object, mode] : doc["modes"].items())
    for (auto& level : mode["Levels"]) level["itemSprites"] = {"tile_01", "tile_02"};
  engine::test_support::TempDir dir;
  const LevelCheck::Result result =
      LevelCheck::check(write(dir, "few.json", doc), engine::Assets::path("tiles"));
  ASSERT_TRUE(result.content) << ::testing::PrintToString(result.errors);
  EXPECT_EQ(LevelCheck::summary("few.json", *result.content),
            "few.json: 6 modes, 12 levels, 2 of 4 pictures used");
}

}  // namespace
