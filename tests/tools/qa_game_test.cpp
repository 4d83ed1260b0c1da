// The QA driver's game commands end to end, in process: a level file given with `levels`
// feeds the play scene, and each run starts from the built-in content again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "board/level_content.h"
#include "tools/qa_driver.h"

namespace {

namespace fs = std::filesystem;

// Runs QA scripts inside the test process through runQaScript and checks the status, the JSON
// dumps on the output stream and the messages on the error stream. The first two tests build a
// small levels document as text, write it to a temporary file and load it with the `levels`
// command before opening the play scene. The third hands the driver a damaged store file through
// its options instead. Since the runs share one process, content left over from one script would
// show in the next, and the first test checks for that.
struct QaRun {
  int status;
  std::string out, err;
};

QaRun run(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  int status = PairuGame::runQaScript(in, {}, out, err);
  return {status, out.str(), err.str()};
}

/// Six modes of one 2 x 4 level each, the easy mode named "Tiny".
std::string tinyContent() {
  // The text is built by hand with fixed spacing, and the refused-file test searches it for the
  // exact rowItems and columnItem fragment. Changing the spacing or the order of those fields here
  // would leave that test replacing nothing.
  std::string modes;
  const std::pair<const char*, const char*> objects[] = {
      {"_ClassicEasy", "ClassicEasy"},  {"_ClassicMedium", "ClassicMedium"},
      {"_ClassicHard", "ClassicHard"},  {"ArcadeNoMistake", "NoMistake"},
      {"ArcadeExplosion", "Explosion"}, {"ArcadeTimeChallenge", "TimeChallenge"}};
  for (auto [object, mode] : objects) {
    std::string name = object;
    if (name == "_ClassicEasy") name = "Tiny";
    if (name == "ArcadeTimeChallenge") name = "Arcade TimeChallenge";
    if (!modes.empty()) modes += ",";
    modes += "\"" + std::string(object) + "\": {\"GameModeName\": \"" + name +
             "\", \"Hint\": 1, \"Swap\": 2, " + "\"Levels\": [{\"Mode\": \"" + mode +
             "\", \"rowItems\": 2, \"columnItem\": 4, \"sizeOfItem\": 100, \"maxTypeOfItems\": 2, "
             "\"_ArcadeGravityDirection\": \"None\", \"ArcadeExplosionItemsLockedCouple\": 0}]}";
  }
  return "{\"picturePool\": [\"tile_00\", \"tile_01\", \"tile_02\"], \"modes\": {" + modes + "}}";
}

}  // namespace

TEST(QaGame, LevelsFileFeedsThePlaySceneForThatRunOnly) {
  // The process id keeps test processes running at the same time from writing each other's file.
  fs::path file = fs::temp_directory_path() / ("pairu-qa-levels-" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << tinyContent();

  // The short advance runs the scene's start, which makes and deals the board; the dump then has
  // tiles to count.
  QaRun first = run("levels " + file.string() + "\nscene PlayP\nadvance 0.02\ndump\n");
  ASSERT_EQ(first.status, 0) << first.err;
  auto dump = nlohmann::json::parse(first.out);
  EXPECT_EQ(dump["gameMode"], "Tiny");
  EXPECT_EQ(dump["totalLevel"], 1);
  EXPECT_EQ(dump["hintLeft"], 1);
  // One level of 2 rows x 4 columns makes 8 tiles.
  EXPECT_EQ(dump["board"]["tiles"], 8);

  // No `levels` command this time: seeing "Tiny" again would mean the first run's content had
  // outlived it.
  QaRun second = run("scene PlayP\nadvance 0.02\ndump\n");
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_NE(nlohmann::json::parse(second.out)["gameMode"], "Tiny");
  fs::remove(file);
}

TEST(QaGame, ARefusedLevelsFileIsAFailureListingEveryErrorOfIt) {
  fs::path file = fs::temp_directory_path() / ("pairu-qa-odd-" + std::to_string(::getpid()) + ".json");
  std::string odd = tinyContent();
  const std::string even = "\"rowItems\": 2, \"columnItem\": 4", nine = "\"rowItems\": 3, \"columnItem\": 3";
  // Turns all six 2 x 4 boards into 3 x 3. The replacement does not contain the searched text, so
  // looking again from the same place moves on and the loop ends.
  for (size_t at = odd.find(even); at != std::string::npos; at = odd.find(even, at))
    odd.replace(at, even.size(), nine);
  std::ofstream(file) << odd;
  QaRun r = run("levels " + file.string() + "\nscene PlayP\n");
  EXPECT_EQ(r.status, 1);
  // Every error, one a line, each naming the file and its mode: all six levels are odd.
  std::istringstream lines(r.err);
  int count = 0;
  // Errors are expected in the order of modeObjectNames(). The remainder keeps the index in range
  // should more than six lines come, and the count below then fails the test.
  for (std::string line; std::getline(lines, line); ++count)
    EXPECT_EQ(line.rfind(file.string() + ": " + std::string(PairuGame::modeObjectNames()[size_t(count % 6)]) +
                             " level 1: rowItems x columnItem: 3 x 3 = 9 tiles",
                         0),
              0u)
        << line;
  EXPECT_EQ(count, 6) << r.err;
  fs::remove(file);
}

TEST(QaGame, WhatTheStoreFindsAtOpenIsInTheFirstDumpsLog) {
  fs::path file = fs::temp_directory_path() / ("pairu-qa-damaged-" + std::to_string(::getpid()) + ".db");
  // 5000 letters are no database, so opening the store has damage to report before the script's
  // first command runs.
  std::ofstream(file) << std::string(5000, 'Z');
  std::istringstream in("dump\ndump\n");
  std::ostringstream out, err;
  PairuGame::QaOptions options;
  options.storePath = file.string();
  ASSERT_EQ(PairuGame::runQaScript(in, options, out, err), 0) << err.str();
  std::istringstream dumps(out.str());
  std::string first, second;
  // Each dump is a single line of JSON, so one getline reads one dump.
  std::getline(dumps, first);
  std::getline(dumps, second);
  auto log = nlohmann::json::parse(first)["log"];
  ASSERT_EQ(log.size(), 1u) << log;
  EXPECT_NE(log[0].get<std::string>().find("error: kv store: " + file.string() + " is damaged"),
            std::string::npos)
      << log;
  // A dump empties the log it reports, so the message appears once and not again in the second
  // dump.
  EXPECT_TRUE(nlohmann::json::parse(second)["log"].empty());
  // Matches by prefix, so files left beside the store under its name plus a suffix are removed
  // along with it.
  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    if (entry.path().string().rfind(file.string(), 0) == 0) fs::remove(entry.path());
}
