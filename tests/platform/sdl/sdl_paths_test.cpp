#include "platform/sdl/sdl_paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/platform/store_test_support.h"

namespace {

namespace fs = std::filesystem;

/// Sets an environment variable for one test and puts the old value back.
class EnvOverride {
 public:
  EnvOverride(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~EnvOverride() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  EnvOverride(const EnvOverride&) = delete;
  EnvOverride& operator=(const EnvOverride&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SdlPaths, StoreLivesInTheStudiosPerUserFolder) {
  engine::test_support::TempDir dir;
  EnvOverride data("XDG_DATA_HOME", dir.path().string());
  std::string path = engine::defaultStorePath();
  EXPECT_EQ(path, (dir.path() / "pairu-studio/pairu/progress.db").string());
  EXPECT_TRUE(fs::is_directory(dir.path() / "pairu-studio/pairu"));
}

TEST(SdlPaths, FallsBackToHomeWhenSdlHasNoFolder) {
  engine::test_support::TempDir dir;
  std::ofstream(dir.file("blocker")) << "a file where a folder should be";
  EnvOverride data("XDG_DATA_HOME", dir.file("blocker/data"));
  EnvOverride home("HOME", dir.path().string());
  engine::test_support::ErrorLog errors;
  EXPECT_EQ(engine::defaultStorePath(), (dir.path() / ".local/share/pairu/progress.db").string());
  EXPECT_EQ(errors.lines().size(), 1u);
}

}  // namespace
