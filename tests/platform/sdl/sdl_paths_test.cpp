/*
 * Points environment variables at temporary folders, then checks which store path and asset root
 * the engine picks and what the file reader returns. Each override must be set before the lookup
 * it is meant to steer, and an ErrorLog opened before the call counts the errors it logs. The
 * reader is tested on real files, for both exact bytes and error texts.
 */
#include "platform/sdl/sdl_paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/sdl_file_reader.h"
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
  // A plain file stands where a parent folder is needed, so the data folder cannot be created
  // below it.
  std::ofstream(dir.file("blocker")) << "a file where a folder should be";
  EnvOverride data("XDG_DATA_HOME", dir.file("blocker/data"));
  EnvOverride home("HOME", dir.path().string());
  ErrorLog errors;
  EXPECT_EQ(engine::defaultStorePath(), (dir.path() / ".local/share/pairu/progress.db").string());
  EXPECT_EQ(errors.lines().size(), 1u);
}

TEST(SdlPaths, AssetsAreFoundBesideTheProgramOrWhereTheEnvironmentSays) {
  // Looked up before the override below is set, so this exercises the search beside the program.
  const std::string beside = engine::findAssetRoot();
  EXPECT_TRUE(beside.ends_with("/assets/")) << beside;
  EXPECT_TRUE(fs::exists(beside + "levels.json"));

  TempDir dir;
  std::ofstream(dir.file("levels.json")) << "{}";
  EnvOverride over("PAIRU_ASSET_DIR", dir.path().string());
  EXPECT_EQ(engine::findAssetRoot(), dir.path().string() + "/");
  ErrorLog errors;
  EnvOverride wrong("PAIRU_ASSET_DIR", dir.file("nowhere"));
  EXPECT_EQ(engine::findAssetRoot(), dir.file("nowhere") + "/") << "an override is kept, and logged";
  EXPECT_EQ(errors.lines().size(), 1u);
}

TEST(SdlFileReader, ReadsWholeFilesWithinTheirLimit) {
  TempDir dir;
  static const char raw[] = "line one\n\0binary\xff tail";
  // The length is given because the bytes hold a zero, at which a plain C string would end; the 1
  // leaves out the closing terminator.
  const std::string bytes(raw, sizeof raw - 1);
  std::ofstream(dir.file("f.bin"), std::ios::binary) << bytes;
  engine::sdl::SdlFileReader reader;
  std::string error;
  EXPECT_EQ(reader.read(dir.file("f.bin"), 1024, error).value_or("none"), bytes);
  // The file has 22 bytes, so a limit of 10 refuses it whole instead of cutting it short.
  EXPECT_FALSE(reader.read(dir.file("f.bin"), 10, error));
  EXPECT_NE(error.find("larger than 10 bytes"), std::string::npos) << error;
  EXPECT_FALSE(reader.read(dir.file("missing.json"), 1024, error));
  EXPECT_NE(error.find("cannot open " + dir.file("missing.json")), std::string::npos) << error;
}

}  // namespace
