#include "platform/sdl/sdl_paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using engine::test_support::EnvOverride;
using engine::test_support::ErrorLog;
using engine::test_support::TempDir;

TEST(SdlPaths, StoreLivesInTheStudiosPerUserFolder) {
  TempDir dir;
  EnvOverride data("XDG_DATA_HOME", dir.path().string());
  std::string path = engine::defaultStorePath();
  EXPECT_EQ(path, (dir.path() / "pairu-studio/pairu/progress.db").string());
  EXPECT_TRUE(fs::is_directory(dir.path() / "pairu-studio/pairu"));
}

TEST(SdlPaths, FallsBackToHomeWhenSdlHasNoFolder) {
  TempDir dir;
  std::ofstream(dir.file("blocker")) << "a file where a folder should be";
  EnvOverride data("XDG_DATA_HOME", dir.file("blocker/data"));
  EnvOverride home("HOME", dir.path().string());
  ErrorLog errors;
  EXPECT_EQ(engine::defaultStorePath(), (dir.path() / ".local/share/pairu/progress.db").string());
  EXPECT_EQ(errors.lines().size(), 1u);
}

}  // namespace
