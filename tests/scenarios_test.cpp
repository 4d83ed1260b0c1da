// Runs every QA-driver script in tests/scenarios through the real `pairu-qa` binary and
// checks its output against the expectations written in the script:
//   #> {json}        after a `dump` line: each key must equal that dump's key (a key that
//                    starts with "/" is a JSON pointer into the dump, e.g. "/panels/GUI_WIN")
//   #exit N          the driver's exit status (0 when absent)
//   #stderr TEXT     a text standard error must contain
//   #store           run with a fresh --store file; a later `#rerun` line starts a second
//                    run of the rest of the script on the same file
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

struct Run {
  std::string script;
  std::vector<Json> expected;  // one per dump, null where the dump has no expectation
};

struct Scenario {
  std::vector<Run> runs;
  int exitCode = 0;
  std::vector<std::string> stderrTexts;
  bool useStore = false;
};

Scenario parse(const fs::path& file) {
  Scenario s;
  s.runs.emplace_back();
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("#>", 0) == 0) {
      Json j = Json::parse(line.substr(2), nullptr, false);
      auto& exp = s.runs.back().expected;
      if (!exp.empty()) exp.back() = j.is_discarded() ? Json("unparsable expectation: " + line) : j;
      continue;
    }
    if (line.rfind("#exit ", 0) == 0) s.exitCode = std::stoi(line.substr(6));
    if (line.rfind("#stderr ", 0) == 0) s.stderrTexts.push_back(line.substr(8));
    if (line.rfind("#store", 0) == 0) s.useStore = true;
    if (line.rfind("#rerun", 0) == 0) {
      s.runs.emplace_back();
      continue;
    }
    s.runs.back().script += line + "\n";
    std::string trimmed = line.substr(0, line.find_last_not_of(" \t\r") + 1);
    if (trimmed == "dump") s.runs.back().expected.push_back(nullptr);
  }
  return s;
}

using Output = engine::test_support::CommandResult;

Output runDriver(const std::string& script, const std::string& store, const fs::path& dir) {
  fs::path in = dir / "script.qa";
  std::ofstream(in) << script;
  return engine::test_support::runCommand(std::string("'") + PAIRU_QA_BINARY + "'" +
                                          (store.empty() ? "" : " --store '" + store + "'") + " '" +
                                          in.string() + "'");
}

void expectMatches(const Json& dump, const Json& expected, const std::string& where) {
  for (auto& [key, value] : expected.items()) {
    const Json* actual = nullptr;
    if (!key.empty() && key[0] == '/') {
      Json::json_pointer ptr(key);
      if (dump.contains(ptr)) actual = &dump.at(ptr);
    } else if (dump.contains(key)) {
      actual = &dump.at(key);
    }
    if (!actual) {
      ADD_FAILURE() << where << ": the dump has no " << key;
      continue;
    }
    EXPECT_EQ(*actual, value) << where << ": " << key;
  }
}

std::vector<std::string> scenarioNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(PAIRU_SCENARIO_DIR, ec))
    if (e.path().extension() == ".qa") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ScenarioTest : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(ScenarioTest, MatchesItsExpectations) {
  fs::path file = fs::path(PAIRU_SCENARIO_DIR) / (GetParam() + ".qa");
  Scenario s = parse(file);
  fs::path dir =
      fs::temp_directory_path() / ("pairu-scenario-" + GetParam() + "-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string store = s.useStore ? (dir / "progress.db").string() : "";
  for (size_t r = 0; r < s.runs.size(); ++r) {
    Output o = runDriver(s.runs[r].script, store, dir);
    bool last = r + 1 == s.runs.size();
    EXPECT_EQ(o.status, last ? s.exitCode : 0) << "run " << r + 1 << " stderr: " << o.err;
    if (last) {
      for (auto& text : s.stderrTexts) EXPECT_NE(o.err.find(text), std::string::npos) << "stderr: " << o.err;
    }
    std::istringstream lines(o.out);
    std::string line;
    size_t index = 0;
    while (std::getline(lines, line)) {
      Json dump = Json::parse(line, nullptr, false);
      ASSERT_FALSE(dump.is_discarded()) << "not JSON: " << line;
      if (index < s.runs[r].expected.size() && !s.runs[r].expected[index].is_null())
        expectMatches(dump, s.runs[r].expected[index],
                      file.filename().string() + " run " + std::to_string(r + 1) + " dump " +
                          std::to_string(index + 1));
      ++index;
    }
    // A script that stops on an error prints only the dumps before it.
    if (!last || s.exitCode == 0) {
      EXPECT_EQ(index, s.runs[r].expected.size()) << "run " << r + 1 << ": dumps printed";
    }
  }
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScenarioTest, ::testing::ValuesIn(scenarioNames()),
                         [](const ::testing::TestParamInfo<std::string>& p) {
                           std::string n = p.param;
                           for (char& c : n)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ScenarioTest);
