// The two programs' command lines as a shell sees them: exit status, standard output and
// standard error.
#include <gtest/gtest.h>

#include <string>

#include "tests/test_support.h"

namespace {

using Result = engine::test_support::CommandResult;

// The program path is quoted so the shell keeps it whole even with spaces in it. The arguments go
// in bare and the shell splits them: "a.qa b.qa" arrives as two.
Result run(const std::string& program, const std::string& args) {
  return engine::test_support::runCommand("'" + program + "' " + args);
}

TEST(EntryPoints, HelpAndVersion) {
  const std::pair<const char*, const char*> programs[] = {{PAIRU_GAME_BINARY, "pairu"},
                                                          {PAIRU_QA_BINARY, "pairu-qa"}};
  for (auto [program, name] : programs) {
    for (const char* help : {"--help", "-h"}) {
      Result r = run(program, help);
      EXPECT_EQ(r.status, 0) << name << " " << help;
      // Searching backwards from position 0 can only match at the very start, so 0 means the
      // output begins with this text.
      EXPECT_EQ(r.out.rfind(std::string("Usage: ") + name + " [OPTION]...", 0), 0u) << r.out;
    }
    for (const char* version : {"--version", "-V"}) {
      Result r = run(program, version);
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.out, std::string(name) + " " + PAIRU_VERSION + "\n");
    }
  }
}

TEST(EntryPoints, ABadCommandLineEndsWithTheTryLineAndStatusTwo) {
  for (const char* args : {"--bogus", "--level=3", "--time=2", "--mode=Nope --screenshot=x.png", "stray"}) {
    Result r = run(PAIRU_GAME_BINARY, args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.err.rfind("pairu: ", 0), 0u) << r.err;
    // The newline in front makes the hint a line of its own after the message, and ends_with lets
    // nothing follow it.
    const std::string tail = "\nTry 'pairu --help' for more information.\n";
    EXPECT_TRUE(r.err.ends_with(tail)) << args << ": " << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}

TEST(EntryPoints, TheQaDriverReportsBadArgumentsAsOneLine) {
  Result r = run(PAIRU_QA_BINARY, "--store");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "line 0: option '--store' requires an argument (try 'pairu-qa --help')\n");
  r = run(PAIRU_QA_BINARY, "a.qa b.qa");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "line 0: more than one script given (try 'pairu-qa --help')\n");
}

}  // namespace
