// The command line of pairu-levels: GNU style, as getopt_long reads it, with its complaints
// worded as getopt's own.
#include "tools/levels/levels_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace PairuGame;
using Command = LevelsOptions::Command;

// Runs the command line parser of pairu-levels on word lists and checks the command, files and
// options it returns, or its exact complaint. parse() puts the program's name in front, builds the
// argv array and returns the optional result beside the error text. One test covers what is
// accepted, with the defaults; the other is a table of command lines that must be refused.
struct Parsed {
  std::optional<LevelsOptions> options;
  std::string error;
};

Parsed parse(std::vector<std::string> words) {
  words.insert(words.begin(), "pairu-levels");
  std::vector<char*> argv;
  // The pointers lead into `words`, which must stay unchanged until the parser returns.
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  Parsed p;
  p.options = parseLevelsOptions(int(words.size()), argv.data(), p.error);
  return p;
}

TEST(LevelsOptions, ReadsCommandsFilesAndTheAnalyseOptionsInAnyOrder) {
  Parsed check = parse({"check", "a.json", "b.json"});
  ASSERT_TRUE(check.options) << check.error;
  EXPECT_EQ(check.options->command, Command::Check);
  EXPECT_EQ(check.options->files, (std::vector<std::string>{"a.json", "b.json"}));

  // Values come in each form: as the next word, after "=", and joined to the short flag in "-j2".
  // The file stands between options and must still be picked up as a file.
  Parsed analyse = parse({"analyse", "--mode", "ClassicHard", "mine.json", "-l", "3", "--seeds=5", "-j2",
                          "--csv", "out.csv", "--chart", "out.svg", "--pace", "1.5", "--bot", "plain"});
  ASSERT_TRUE(analyse.options) << analyse.error;
  const LevelsOptions& o = *analyse.options;
  EXPECT_EQ(o.command, Command::Analyse);
  EXPECT_EQ(o.files, (std::vector<std::string>{"mine.json"}));
  EXPECT_EQ(o.mode, "ClassicHard");
  EXPECT_EQ(o.level, 3);
  EXPECT_EQ(o.seeds, 5);
  EXPECT_EQ(o.jobs, 2);
  EXPECT_EQ(o.csvPath, "out.csv");
  EXPECT_EQ(o.chartPath, "out.svg");
  EXPECT_DOUBLE_EQ(o.pace, 1.5);
  EXPECT_TRUE(o.plainBot);

  Parsed defaults = parse({"analyse"});
  ASSERT_TRUE(defaults.options);
  EXPECT_TRUE(defaults.options->files.empty());
  EXPECT_EQ(defaults.options->seeds, 20);
  // -j accepts only 1 to 1024, so 0 can only mean that no number of jobs was given.
  EXPECT_EQ(defaults.options->jobs, 0);
  EXPECT_FALSE(defaults.options->plainBot);

  EXPECT_EQ(parse({"-h"}).options->command, Command::Help);
  // Help wins over the rule that check needs a file; otherwise this line would be refused.
  EXPECT_EQ(parse({"check", "--help"}).options->command, Command::Help);
  EXPECT_EQ(parse({"--version"}).options->command, Command::Version);
  EXPECT_EQ(parse({"-V"}).options->command, Command::Version);
}

TEST(LevelsOptions, ABadCommandLineSaysWhatIsWrong) {
  // Messages repeat the option as it was typed: a bad number after -j is reported "for -j", and a
  // missing value is worded differently for "--seeds" and "-s". Ranges are part of the text, so
  // changing a limit means changing its row.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "missing command (check or analyse)"},
      {{"play"}, "unknown command 'play' (check or analyse)"},
      {{"check"}, "check needs at least one levels file"},
      {{"check", "a.json", "--seeds", "3"}, "check takes no options but --help"},
      {{"analyse", "a.json", "b.json"}, "analyse takes at most one levels file"},
      {{"analyse", "--bogus"}, "unrecognized option '--bogus'"},
      {{"analyse", "-x"}, "invalid option -- 'x'"},
      {{"analyse", "--seeds"}, "option '--seeds' requires an argument"},
      {{"analyse", "-s"}, "option requires an argument -- 's'"},
      {{"analyse", "--help=yes"}, "option '--help' doesn't allow an argument"},
      {{"analyse", "--seeds", "0"}, "invalid number of seeds '0' for --seeds (1 to 10000)"},
      {{"analyse", "-j", "many"}, "invalid number of jobs 'many' for -j (1 to 1024)"},
      {{"analyse", "--level", "2x"}, "invalid level '2x' for --level"},
      {{"analyse", "--pace", "0"}, "invalid pace '0' for --pace (0.02 to 60 seconds)"},
      {{"analyse", "--bot", "genius"}, "invalid bot 'genius' for --bot (planner or plain)"},
  };
  for (const auto& [words, says] : cases) {
    Parsed p = parse(words);
    // The expected message names the row, since the first row has no words that could do so.
    EXPECT_FALSE(p.options) << says;
    // The whole message must match, so added or reworded text fails here.
    EXPECT_EQ(p.error, says);
  }
}

}  // namespace
