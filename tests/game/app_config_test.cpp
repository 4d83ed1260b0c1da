// The build's configuration file: what it sets, and what a damaged or unsafe one falls back to.
#include "game/app_config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/external_link.h"
#include "platform/log.h"

using namespace PairuGame;

namespace {

// Feeds JSON text or files to the configuration reader and compares both the resulting fields and
// the error lines it logs. The fixture collects error lines through a log sink, and logged
// searches them for a fragment. Since the reader returns a configuration even for bad input, the
// log is how a test learns that something was refused. A table of bad inputs reuses the fixture,
// while the single tests cover good input, defaults, files on disk and the shipped configuration.
struct AppConfigTest : ::testing::Test {
  std::vector<std::string> errors;
  int sink = 0;
  void SetUp() override {
    // The sink drops ordinary lines, so an empty errors list means that no error was logged, not
    // that nothing was.
    sink = engine::Log::addSink([this](bool isError, const std::string& line) {
      if (isError) errors.push_back(line);
    });
  }
  // The sink captures this fixture, so it has to be removed before the fixture is destroyed.
  void TearDown() override { engine::Log::removeSink(sink); }
  bool logged(const std::string& part) const {
    for (auto& e : errors)
      if (e.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(AppConfigTest, ReadsEverySection) {
  AppConfig cfg = parseAppConfig(R"({
    "//": "a note",
    "store": {"address": "https://store.example/", "scheme": "market", "packageId": "com.a.b_c",
              "developerName": "A & B"},
    "social": {"facebook": "https://fb.example/p", "twitter": "https://tw.example/p"},
    "ads": {"bannerId": "ban-1", "//": "skipped"},
    "survey": {"appId": "s-1"}
  })",
                                 "test");
  // GoogleTest evaluates the streamed part only when the check fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(cfg.storeAddress, "https://store.example");
  EXPECT_EQ(cfg.storeScheme, "market");
  EXPECT_EQ(cfg.packageId, "com.a.b_c");
  EXPECT_EQ(cfg.developerName, "A & B");
  EXPECT_EQ(cfg.facebookLink, "https://fb.example/p");
  EXPECT_EQ(cfg.twitterLink, "https://tw.example/p");
  // Comparing the whole map also proves that the "//" note inside the section was not taken for an
  // identifier.
  EXPECT_EQ(cfg.ads, (std::map<std::string, std::string>{{"bannerId", "ban-1"}}));
  EXPECT_EQ(cfg.survey.at("appId"), "s-1");
}

// Pairs a configuration text with a fragment that the logged error must contain; fragments leave
// the rest of the wording free to change.
struct BadCase {
  const char* json;
  const char* logPart;
};

class AppConfigBad : public AppConfigTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(AppConfigBad, BadFieldIsLoggedAndLeftAtItsDefault) {
  AppConfig cfg = parseAppConfig(GetParam().json, "bad.json");
  // The prefix carries the name given to parseAppConfig, which tells the reader of a log which
  // file is at fault.
  EXPECT_TRUE(logged("config bad.json: ")) << GetParam().json;
  EXPECT_TRUE(logged(GetParam().logPart)) << (errors.empty() ? "no log" : errors.front());
  // Whatever was wrong, no unsafe link survives.
  for (const auto& link : {cfg.facebookLink, cfg.twitterLink, cfg.storeAddress})
    EXPECT_TRUE(link.empty() || isOpenableAddress(link, cfg.storeScheme)) << link;
}

// Rows cover the text as a whole, sections of the wrong type, refused values and unknown names. A
// store address may not carry a query, though isOpenableAddress accepts one in a link. For the
// test ads, a rate of 1.5, a number written as a string and a latency range running from 2 down to
// 1 are each refused.
INSTANTIATE_TEST_SUITE_P(
    AppConfig, AppConfigBad,
    ::testing::Values(BadCase{"{", "not valid JSON"}, BadCase{"", "not valid JSON"},
                      BadCase{"[1, 2]", "top level must be an object"},
                      BadCase{R"({"store": "https://x.example"})", "store must be an object"},
                      BadCase{R"({"store": {"address": 7}})", "store.address must be a string"},
                      BadCase{R"({"store": {"address": "http://x.example"}})", "store.address must be"},
                      BadCase{R"({"store": {"address": "https://x.example/?id=1"}})", "without a query"},
                      BadCase{R"({"store": {"scheme": "javascript"}})", "store.scheme 'javascript'"},
                      BadCase{R"({"store": {"scheme": "file"}})", "store.scheme 'file'"},
                      BadCase{R"({"store": {"scheme": "smb"}})", "store.scheme 'smb'"},
                      BadCase{R"({"store": {"scheme": "ms-msdt"}})", "store.scheme 'ms-msdt'"},
                      BadCase{R"({"store": {"scheme": "vbscript"}})", "store.scheme 'vbscript'"},
                      BadCase{R"({"store": {"scheme": "intent"}})", "store.scheme 'intent'"},
                      BadCase{R"({"store": {"packageId": "a.b&x=1"}})", "store.packageId"},
                      BadCase{R"({"store": {"developerName": "a\nb"}})", "without control characters"},
                      BadCase{R"({"social": {"facebook": "file:///etc/passwd"}})", "social.facebook"},
                      BadCase{R"({"social": {"twitter": "https://x.example/ a"}})", "social.twitter"},
                      BadCase{R"({"ads": {"bannerId": ["x"]}})", "ads.bannerId must be a string"},
                      BadCase{R"({"stores": {}})", "unknown field 'stores'"},
                      BadCase{R"({"store": {"adress": "https://x.example"}})",
                              "unknown field 'adress' in store"},
                      BadCase{R"({"testAds": {"fillRate": 1.5}})", "testAds.fillRate must be a number"},
                      BadCase{R"({"testAds": {"rewardedSeconds": "6"}})", "testAds.rewardedSeconds"},
                      BadCase{R"({"testAds": {"latencySeconds": [2, 1]}})", "testAds.latencySeconds"},
                      BadCase{R"({"testAds": {"placements": {"v": "banner"}}})", "testAds.placements.v"},
                      BadCase{R"({"testAds": {"fill": 1}})", "unknown field 'fill' in testAds"}));

// The refused address shares a section with a good packageId, and the link is in another section.
// Both good values must survive, and a single line must be logged for the single bad field.
TEST_F(AppConfigTest, OneBadFieldDoesNotCostTheOthers) {
  AppConfig cfg = parseAppConfig(
      R"({"store": {"address": "ftp://x", "packageId": "com.a"}, "social": {"twitter": "https://t.example"}})",
      "t");
  EXPECT_EQ(cfg.storeAddress, "");
  EXPECT_EQ(cfg.packageId, "com.a");
  EXPECT_EQ(cfg.twitterLink, "https://t.example");
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(AppConfigTest, TheStoreSchemeIsOneOfTheAllowedOnes) {
  for (const char* scheme : {"https", "market"}) {
    // The raw literal stops just before the scheme and the last piece closes the string and both
    // objects, giving {"store": {"scheme": "market"}}.
    AppConfig cfg = parseAppConfig(std::string(R"({"store": {"scheme": ")") + scheme + "\"}}", "t");
    EXPECT_EQ(cfg.storeScheme, scheme);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(AppConfigTest, StoreSchemeMakesItsAddressesAcceptable) {
  // The address comes before the scheme in the text, yet its check depends on the scheme, so the
  // reader must know the scheme by the time it judges the address.
  AppConfig cfg = parseAppConfig(R"({"store": {"address": "market://store", "scheme": "market"}})", "t");
  EXPECT_EQ(cfg.storeAddress, "market://store");
  EXPECT_TRUE(errors.empty());
}

TEST_F(AppConfigTest, MissingFileGivesDefaultsAndOneLine) {
  AppConfig cfg = loadAppConfig("/nonexistent/dir/config.json");
  EXPECT_TRUE(cfg.storeAddress.empty());
  EXPECT_TRUE(cfg.facebookLink.empty());
  // The assertion is fatal, and one line is the exact count: an unreadable file must not also be
  // reported as invalid JSON.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(logged("/nonexistent/dir/config.json: cannot be read"));
}

TEST_F(AppConfigTest, FileOnDiskIsRead) {
  // The process id in the name keeps test processes running at the same time from sharing the
  // file.
  auto path =
      std::filesystem::temp_directory_path() / ("pairu_config_" + std::to_string(::getpid()) + ".json");
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // file is loaded.
  std::ofstream(path) << R"({"store": {"developerName": "Disk"}})";
  // A failed expectation does not leave the test, so the file is still removed on the next line.
  EXPECT_EQ(loadAppConfig(path.string()).developerName, "Disk");
  std::filesystem::remove(path);
  EXPECT_TRUE(errors.empty());
}

TEST_F(AppConfigTest, TheTestAdsAreTunedByTheirSection) {
  // The latency pair is read as minimum then maximum, and the placement kind "rewarded" becomes
  // true in the map. The note among the placements must not become an entry.
  AppConfig cfg =
      parseAppConfig(R"({"testAds": {"fillRate": 0.5, "latencySeconds": [0, 2], "rewardedSeconds": 3,
                                               "placements": {"video": "rewarded", "//": "a note"}}})",
                     "t");
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(cfg.testAds.fillRate, 0.5);
  EXPECT_EQ(cfg.testAds.minLatencySeconds, 0);
  EXPECT_EQ(cfg.testAds.maxLatencySeconds, 2);
  EXPECT_EQ(cfg.testAds.rewardedSeconds, 3);
  EXPECT_EQ(cfg.testAds.placements, (std::map<std::string, bool>{{"video", true}}));
  // The expected value comes from a freshly built TestAdSettings, so changing that default needs
  // no change here.
  EXPECT_EQ(cfg.testAds.failureRate, engine::TestAdSettings{}.failureRate)
      << "what is not set keeps its default";
}

TEST_F(AppConfigTest, ShippedConfigurationIsCleanAndItsLinksOpen) {
  // This reads the real configuration, so an edit to that file alone can make this test fail.
  AppConfig cfg = loadAppConfig(defaultAppConfigPath());
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_TRUE(isOpenableAddress(cfg.storeAddress, cfg.storeScheme));
  // The social links are checked without a store scheme, so unlike the store address they must be
  // https.
  EXPECT_TRUE(isOpenableAddress(cfg.facebookLink));
  EXPECT_TRUE(isOpenableAddress(cfg.twitterLink));
  EXPECT_FALSE(cfg.packageId.empty());
  EXPECT_FALSE(cfg.developerName.empty());
  // The ad and survey identifiers live here, not in the code.
  for (const char* key : {"androidAppId", "iosAppId", "bannerId", "interstitialId", "rewardedId"})
    EXPECT_FALSE(cfg.ads[key].empty()) << key;
  // Indexing the map adds an empty string for a missing key, so a lost identifier fails the
  // expectation instead of throwing, as at() would.
  EXPECT_FALSE(cfg.survey["apiKey"].empty());
}

}  // namespace
