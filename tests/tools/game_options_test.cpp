// The game's command line: GNU forms of every option, the checks of options that need
// another, and getopt's complaints put into words.
#include "tools/game_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using PairuGame::GameOptions;

// Runs the game's option parser on short word lists and checks either the options it fills in or
// the words of its complaint. parse() builds an argc/argv pair as a program would get it, and
// hands back the optional result together with the error text, so a test can look at both. A
// refused command line shows as an empty optional, which is why the accepting tests assert on it
// before they read a field.
struct Parsed {
  std::optional<GameOptions> options;
  std::string error;
};

Parsed parse(std::vector<std::string> args) {
  // The parser takes argv[0] for the program's name, so without this word the first option would
  // be skipped.
  args.insert(args.begin(), "pairu");
  std::vector<char*> argv;
  // The pointers lead into the strings of `args`, so nothing may be added to or removed from
  // `args` after this loop.
  for (auto& a : args) argv.push_back(a.data());
  // The closing null is not counted: {"-x"} gives a count of 2 and three pointers.
  argv.push_back(nullptr);
  Parsed p;
  p.options = PairuGame::parseGameOptions(static_cast<int>(args.size()), argv.data(), p.error);
  return p;
}

TEST(GameOptions, TakesValuesInEveryGnuForm) {
  Parsed p = parse({"--screenshot=a b.png", "--scene", "PlayP", "--mode=Explosion", "--level", "3",
                    "--size=1080x1920", "--time=8.5", "--seed", "7", "--store=/tmp/s.db", "--quick-start",
                    "--autoplay", "-v", "--fullscreen"});
  ASSERT_TRUE(p.options) << p.error;
  const GameOptions& o = *p.options;
  EXPECT_EQ(o.screenshot, "a b.png");
  EXPECT_EQ(o.scene, "PlayP");
  EXPECT_EQ(o.mode, "Explosion");
  EXPECT_EQ(o.level, 3);
  EXPECT_EQ(o.width, 1080);
  EXPECT_EQ(o.height, 1920);
  // The fallback differs from the expected value, so a time that was never set fails here instead
  // of being read from an empty optional.
  EXPECT_DOUBLE_EQ(o.seconds.value_or(-1), 8.5);
  EXPECT_EQ(o.seed.value_or(0), 7u);
  EXPECT_EQ(o.storePath, "/tmp/s.db");
  EXPECT_TRUE(o.quickStart && o.autoplay && o.verbose && o.fullscreen);
  EXPECT_TRUE(o.designerRun());
}

TEST(GameOptions, ShortFlagsPrefixesAndTheEndOfOptions) {
  // "-hV" is two short flags in one word, "--quick" a prefix that only --quick-start fits, and
  // "--" ends the options with nothing after it.
  Parsed p = parse({"-hV", "--quick", "--"});
  ASSERT_TRUE(p.options) << p.error;
  EXPECT_TRUE(p.options->help && p.options->version && p.options->quickStart);
  EXPECT_FALSE(p.options->designerRun());
  EXPECT_EQ(p.options->widthOr(), 540);  // no --size: the caller fits the window
}

TEST(GameOptions, RefusesBadCommandLinesWithGetoptsWords) {
  // Bad values of --level and --time come with the option they need, so the complaint is about the
  // value and not about the missing partner.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--frobnicate"}, "unrecognized option '--frobnicate'"},
      {{"-x"}, "invalid option -- 'x'"},
      {{"--sc=PlayP"}, "option '--sc' is ambiguous"},
      {{"--help=yes"}, "option '--help' doesn't allow an argument"},
      {{"--scene"}, "option '--scene' requires an argument"},
      {{"--level=0", "--mode=ClassicEasy"}, "invalid value '0' for --level"},
      {{"--level=two", "--mode=ClassicEasy"}, "invalid value 'two' for --level"},
      {{"--size=10x10"}, "invalid value '10x10' for --size"},
      {{"--time=-1", "--screenshot=x.png"}, "invalid value '-1' for --time"},
      {{"--time=nan", "--screenshot=x.png"}, "invalid value 'nan' for --time"},
      {{"--seed=-3"}, "invalid value '-3' for --seed"},
      {{"--screenshot="}, "--screenshot needs a file name"},
      {{"--script=s.qa"}, "--script needs --screenshot"},
      {{"--time=3"}, "--time needs --screenshot"},
      {{"--level=3"}, "--level needs --mode"},
      {{"extra"}, "unexpected argument 'extra'"},
      {{"--", "--help"}, "unexpected argument '--help'"},
  };
  for (const auto& [args, error] : cases) {
    Parsed p = parse(args);
    EXPECT_FALSE(p.options) << args.front();
    // Only a part of the message is compared, so text around it may change.
    EXPECT_NE(p.error.find(error), std::string::npos) << args.front() << ": " << p.error;
  }
}

}  // namespace
