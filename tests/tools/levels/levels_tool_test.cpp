// The level designer's programs from outside, as a designer runs them: pairu-levels check and
// analyse, and the game refusing a broken levels file.
#include "tools/levels/levels_tool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/test_support.h"
#include "tests/tools/levels/tiny_levels.h"

namespace {

using Json = nlohmann::json;
using engine::test_support::CommandResult;
using engine::test_support::TempDir;

// Runs the built pairu-levels and game programs as child processes and judges them only by exit
// status, standard output, standard error and the files they leave. A test takes the tiny good
// document or its broken copy, writes it as JSON into the fixture's temporary directory and passes
// the path on a command line. The document must be written before the program starts, since the
// path is all that the two share. The expected counts and messages follow from the exact contents
// of tinyLevels() and broken(), so a change to either means changing the expectations too.
class LevelsTool : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const Json& doc) {
    const std::string path = dir_.file(name);
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // program started next reads a complete file.
    std::ofstream(path) << doc.dump(1);
    return path;
  }
  CommandResult run(const std::string& binary, const std::string& args) {
    // Only the binary is quoted here; args goes in as it stands, so callers put their own quotes
    // around each path.
    return engine::test_support::runCommand("'" + binary + "' " + args);
  }
  std::string file(const std::string& name) const { return dir_.file(name); }

 private:
  TempDir dir_;
};

// A final newline adds no empty element: "a\nb\n" gives two lines, so tests can compare the size
// with the number of lines printed.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Three independent errors in three modes. The correct rowItems stays beside the stray rowItem, so
// that level yields just the unknown field; 3 x 3 gives 9 tiles, an odd number that cannot be
// paired off. Index 0 here is "level 1" in the messages.
Json broken() {
  Json doc = PairuGame::test_support::tinyLevels();
  doc["modes"]["_ClassicEasy"]["Levels"][0]["rowItem"] = 2;
  doc["modes"]["_ClassicHard"]["Levels"][1]["rowItems"] = 3;
  doc["modes"]["_ClassicHard"]["Levels"][1]["columnItem"] = 3;
  doc["modes"]["ArcadeTimeChallenge"]["Levels"][1]["_ArcadeGravityDirection"] = "Diagonal";
  return doc;
}

TEST_F(LevelsTool, CheckListsEveryErrorOfEveryFileAndExitsOneWhenThereIsAny) {
  const std::string good = write("good.json", PairuGame::test_support::tinyLevels());
  const std::string bad = write("bad.json", broken());
  const CommandResult ok = run(PAIRU_LEVELS_BINARY, "check '" + good + "'");
  EXPECT_EQ(ok.status, 0) << ok.err;
  EXPECT_EQ(ok.out, good + ": 6 modes, 12 levels, 4 of 4 pictures used\n");
  const CommandResult both = run(PAIRU_LEVELS_BINARY, "check '" + good + "' '" + bad + "'");
  EXPECT_EQ(both.status, 1);
  const auto found = lines(both.out);
  // One summary line for the good file, which is named first, and three errors for the bad one.
  // The assertion stops the test before the indexing below could run past the end.
  ASSERT_EQ(found.size(), 4u) << both.out;
  // rfind(prefix, 0) == 0 tests for a prefix, which leaves the rest of the message free to change.
  EXPECT_EQ(found[1].rfind(bad + ": _ClassicEasy level 1: unknown field 'rowItem'", 0), 0u) << found[1];
  EXPECT_EQ(found[2].rfind(bad + ": _ClassicHard level 2: rowItems x columnItem: 3 x 3 = 9 tiles", 0), 0u)
      << found[2];
  EXPECT_EQ(found[3].rfind(bad + ": ArcadeTimeChallenge level 2: _ArcadeGravityDirection", 0), 0u)
      << found[3];
}

TEST_F(LevelsTool, TheGameRefusesABrokenLevelsFileWithEveryErrorAndStatusTwo) {
  const std::string bad = write("bad.json", broken());
  const CommandResult r =
      run(PAIRU_GAME_BINARY, "--levels '" + bad + "' --screenshot '" + file("x.png") + "'");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("error: " + bad + ": _ClassicEasy level 1: unknown field 'rowItem'"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("error: " + bad + ": _ClassicHard level 2: rowItems x columnItem"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("error: " + bad + ": ArcadeTimeChallenge level 2: _ArcadeGravityDirection"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("pairu: the level content has 3 errors; nothing can be played"), std::string::npos)
      << r.err;
  EXPECT_FALSE(std::ifstream(file("x.png")).good()) << "nothing was drawn";
}

TEST_F(LevelsTool, AnalyseTellsTheSameFiguresEveryTimeAndWritesCsvAndCharts) {
  const std::string levels = write("tiny.json", PairuGame::test_support::tinyLevels());
  const std::string args = "analyse '" + levels + "' --mode ClassicHard --seeds 3 --jobs 2 --csv '" +
                           file("out.csv") + "' --chart '" + file("chart.svg") + "'";
  const CommandResult first = run(PAIRU_LEVELS_BINARY, args);
  ASSERT_EQ(first.status, 0) << first.err;
  const auto table = lines(first.out);
  ASSERT_GE(table.size(), 5u) << first.out;
  // The tiny document sets neither Hint nor Swap, so the 9 and 15 do not come from the file.
  EXPECT_EQ(table[0],
            "ClassicHard (Hard): 2 levels, 3 plays each (seeds 1 to 3), starting with 9 hints and 15 swaps");
  EXPECT_EQ(table[2].substr(0, 24), "    1     8   100 %     ");
  // 2 levels x 3 seeds = 6 plays. This line goes to standard error, so it stays out of the
  // comparison of the two outputs below.
  EXPECT_NE(first.err.find("pairu-levels: 6 plays in "), std::string::npos) << first.err;
  std::ifstream csv(file("out.csv"));
  std::string header, row;
  std::getline(csv, header);
  std::getline(csv, row);
  EXPECT_EQ(row.rfind("ClassicHard,1,8,3,3,1.0000,", 0), 0u) << row;
  std::ifstream svg(file("chart.svg"));
  EXPECT_TRUE(svg.good()) << "one mode: the chart is the file named";
  const CommandResult again = run(PAIRU_LEVELS_BINARY, args + " -j 1");
  EXPECT_EQ(again.out, first.out);

  // Without --mode all six modes are analysed, and the chart name becomes a pattern: modes.svg
  // turns into modes-ClassicEasy.svg and so on, using each level's Mode value and not its object
  // name.
  const CommandResult all =
      run(PAIRU_LEVELS_BINARY,
          "analyse '" + levels + "' --level 2 --seeds 1 --chart '" + file("modes.svg") + "'");
  ASSERT_EQ(all.status, 0) << all.err;
  for (const char* mode :
       {"ClassicEasy", "ClassicMedium", "ClassicHard", "NoMistake", "Explosion", "TimeChallenge"})
    EXPECT_TRUE(std::ifstream(file(std::string("modes-") + mode + ".svg")).good()) << mode;
}

TEST_F(LevelsTool, ABadCommandLineOrContentSaysSo) {
  const CommandResult bogus = run(PAIRU_LEVELS_BINARY, "analyse --bogus");
  EXPECT_EQ(bogus.status, 2);
  EXPECT_EQ(bogus.err,
            "pairu-levels: unrecognized option '--bogus'\nTry 'pairu-levels --help' for more information.\n");
  const CommandResult mode = run(PAIRU_LEVELS_BINARY, "analyse --mode Sideways --seeds 1");
  EXPECT_EQ(mode.status, 2);
  EXPECT_NE(mode.err.find("pairu-levels: unknown mode 'Sideways'"), std::string::npos) << mode.err;
  // Broken content exits with 1, while the two bad command lines above exit with 2.
  const CommandResult content = run(PAIRU_LEVELS_BINARY, "analyse '" + write("bad.json", broken()) + "'");
  EXPECT_EQ(content.status, 1);
  EXPECT_NE(content.err.find("unknown field 'rowItem'"), std::string::npos) << content.err;
  const CommandResult help = run(PAIRU_LEVELS_BINARY, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: pairu-levels check FILE...\n", 0), 0u);
  EXPECT_EQ(run(PAIRU_LEVELS_BINARY, "-V").out, std::string("pairu-levels ") + PAIRU_VERSION + "\n");
}

}  // namespace
