// The run's level content: the built-in file, a file given for the run, and field overrides.
#include "game/game_content.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log.h"

using namespace PairuGame;

namespace {

namespace fs = std::filesystem;

/// A content file whose six modes each have the one level `level` (a JSON object).
std::string contentWith(const std::string& level) {
  // Despite the description above, level is a bare list of fields without braces; it is spliced in
  // after the Mode field of each mode's single level.
  std::string modes;
  const std::pair<const char*, const char*> objects[] = {
      {"_ClassicEasy", "ClassicEasy"},  {"_ClassicMedium", "ClassicMedium"},
      {"_ClassicHard", "ClassicHard"},  {"ArcadeNoMistake", "NoMistake"},
      {"ArcadeExplosion", "Explosion"}, {"ArcadeTimeChallenge", "TimeChallenge"}};
  for (auto [object, mode] : objects) {
    // The displayed name equals the object name except for ArcadeTimeChallenge, which is written
    // with a space.
    const std::string name = std::string(object) == "ArcadeTimeChallenge" ? "Arcade TimeChallenge" : object;
    if (!modes.empty()) modes += ",";
    modes += "\"" + std::string(object) + "\": {\"GameModeName\": \"" + name +
             "\", \"Hint\": 2, \"Swap\": 3, " + "\"Levels\": [{\"Mode\": \"" + mode + "\", " + level + "}]}";
  }
  // Four pictures are enough for the 2 x 4 boards used below, which have four pairs and at most
  // three kinds.
  return "{\"picturePool\": [\"tile_00\", \"tile_01\", \"tile_02\", \"tile_03\"], \"modes\": {" + modes +
         "}}";
}

// Gives each test its own start from the built-in content, a scratch directory named after the
// process, and a list of the error lines logged.
struct GameContentTest : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("pairu-content-" + std::to_string(::getpid()));
  std::vector<std::string> errors;
  int sink = 0;
  void SetUp() override {
    fs::create_directories(dir);
    // The content is shared by the whole process, so it is reset before the test, and again in
    // TearDown so that a file used here does not reach later tests.
    GameContent::reset();
    sink = engine::Log::addSink([this](bool isError, const std::string& line) {
      if (isError) errors.push_back(line);
    });
  }
  void TearDown() override {
    engine::Log::removeSink(sink);
    GameContent::reset();
    fs::remove_all(dir);
  }
  std::string write(const std::string& name, const std::string& text) {
    fs::path p = dir / name;
    // The stream is a temporary, closed at the end of the statement, so the returned path can be
    // read at once.
    std::ofstream(p) << text;
    return p.string();
  }
};

}  // namespace

TEST_F(GameContentTest, BuiltInContentHasTheSixModes) {
  const LevelContent& content = GameContent::current();
  ASSERT_EQ(content.modes.size(), 6u);
  ASSERT_NE(content.findMode("ArcadeTimeChallenge"), nullptr);
  EXPECT_EQ(content.findMode("ArcadeTimeChallenge")->GameModeName, "Arcade TimeChallenge");
  EXPECT_TRUE(errors.empty());
}

TEST_F(GameContentTest, AGoodFileReplacesTheBuiltInContent) {
  auto path = write("good.json", contentWith("\"rowItems\": 2, \"columnItem\": 4, \"maxTypeOfItems\": 3"));
  // useFile returns its complaints, so an empty result means the file was accepted.
  EXPECT_TRUE(GameContent::useFile(path).empty());
  const ModeContent* easy = GameContent::current().findMode("_ClassicEasy");
  ASSERT_NE(easy, nullptr);
  EXPECT_EQ(easy->Hint, 2);
  ASSERT_EQ(easy->Levels.size(), 1u);
  EXPECT_EQ(easy->Levels[0].columnItem, 4);
}

TEST_F(GameContentTest, ABadFileIsRefusedAndTheBuiltInContentServes) {
  // The name is copied before any file is used, because useFile replaces the content it comes
  // from.
  const std::string builtInName = GameContent::current().findMode("_ClassicEasy")->GameModeName;
  auto good = write("good.json", contentWith("\"rowItems\": 2, \"columnItem\": 4, \"maxTypeOfItems\": 3"));
  ASSERT_TRUE(GameContent::useFile(good).empty());
  struct Case {
    const char* name;
    std::string text;
  };
  // The three files fail in different ways: 3 x 3 gives 9 tiles, which cannot all be paired, the
  // second is cut off inside its JSON, and the third does not exist.
  for (const Case& c : {Case{"odd.json", contentWith("\"rowItems\": 3, \"columnItem\": 3")},
                        Case{"broken.json", "{\"picturePool\": ["}, Case{"missing.json", ""}}) {
    // Empty text marks the missing file: only its path is built and nothing is written.
    std::string path = c.text.empty() ? (dir / c.name).string() : write(c.name, c.text);
    // Clearing the list ties the log check below to this case and not to an earlier one.
    errors.clear();
    auto refused = GameContent::useFile(path);
    ASSERT_FALSE(refused.empty()) << c.name;
    EXPECT_NE(refused.front().find(c.name), std::string::npos)
        << "the message names the file: " << refused.front();
    EXPECT_FALSE(errors.empty()) << c.name << " is refused with a log line";
    EXPECT_EQ(GameContent::current().findMode("_ClassicEasy")->GameModeName, builtInName) << c.name;
  }
}

TEST_F(GameContentTest, OverridesApplyInOrderAndBadValuesAreSkipped) {
  // rowItems is given twice and the later 6 wins over 2. "soon" is not a number, so timer stays at
  // its default of 300 and one error is logged, while the other overrides still apply.
  GameContent::setOverrides({{"rowItems", "2"}, {"columnItem", "4"}, {"rowItems", "6"}, {"timer", "soon"}});
  LevelTemplate level = GameContent::withOverrides(LevelTemplate{});
  EXPECT_EQ(level.rowItems, 6);
  EXPECT_EQ(level.columnItem, 4);
  EXPECT_FLOAT_EQ(level.timer, 300.f);
  EXPECT_EQ(errors.size(), 1u);
  // An empty list removes the earlier overrides, after which a template must pass through
  // unchanged.
  GameContent::setOverrides({});
  EXPECT_EQ(GameContent::withOverrides(LevelTemplate{}), LevelTemplate{});
}
