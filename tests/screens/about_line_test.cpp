// The About line on screen is the tile art's own credit.
#include "screens/about_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/assets.h"
#include "platform/log.h"

namespace {

using namespace PairuGame;

TEST(AboutLine, IsTheFirstLineOfTheTileAttribution) {
  std::ifstream in(engine::Assets::path("tiles/ATTRIBUTION.md"));
  std::string first;
  // A missing file fails here too, so an empty string is never compared as if it were the credit.
  ASSERT_TRUE(std::getline(in, first));
  EXPECT_EQ(aboutLine(), first);
  EXPECT_NE(aboutLine().find("Noto"), std::string::npos) << "names the picture set";
}

TEST(AboutLine, DropsAHeadingMarkAndLogsAMissingFile) {
  // The process id keeps test processes running at the same time from sharing one file.
  std::string path = testing::TempDir() + "/pairu_about_" + std::to_string(getpid()) + ".md";
  // The temporary stream closes at the end of the statement, so the text is on disk before it is
  // read.
  std::ofstream(path) << "# Pictures: Someone, CC0\r\nmore\n";
  EXPECT_EQ(readAboutLine(path), "Pictures: Someone, CC0");
  std::remove(path.c_str());

  std::vector<std::string> errors;
  int sink = engine::Log::addSink([&](bool isError, const std::string& line) {
    if (isError) errors.push_back(line);
  });
  EXPECT_EQ(readAboutLine(path), "");
  // The sink writes to the local errors by reference, so it must go before that vector does.
  engine::Log::removeSink(sink);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(path), std::string::npos);
}

}  // namespace
