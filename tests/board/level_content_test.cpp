// The level file: what a designer writes, what the game refuses and how it says so, and the
// built-in content the game ships with.
#include "board/level_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "board/ratio_rule.h"
#include "platform/assets.h"
#include "tests/test_support.h"

namespace {

using namespace PairuGame;
using Json = nlohmann::json;
using engine::test_support::ErrorLog;

// Runs in step with kModeNames and with modeObjectNames(): validDocument() reads the three lists
// by one index, so a reorder here must be made in the others too. An entry that does not fit its
// mode object makes the base document itself invalid, as the "wrong mode" case below shows.
const char* kTemplateMode[] = {"ClassicEasy", "ClassicMedium", "ClassicHard",
                               "NoMistake",   "Explosion",     "TimeChallenge"};
// The last entry is fixed by the parser: ArcadeTimeChallenge is refused under a name other than
// 'Arcade TimeChallenge'. The names must also differ from each other, or the parser adds a notice
// about shared progress.
const char* kModeNames[] = {"Classic Easy",     "Classic Medium",   "Classic Hard",
                            "Arcade NoMistake", "Arcade Explosion", "Arcade TimeChallenge"};

/// Six modes of one small level each: 4 x 4 tiles, 4 kinds, no gravity.
Json validDocument() {
  Json doc;
  doc["picturePool"] = {"a", "b", "c", "d", "e", "f"};
  for (size_t i = 0; i < 6; ++i) {
    // The later tests count on these numbers. 4 x 4 gives 16 tiles and 8 pairs, so 9 kinds or 17
    // explosives are one too many. Two tests also search the dumped text for "rowItems":4 and
    // "sizeOfItem":150, so a change here must be carried over to them.
    Json level = {{"Mode", kTemplateMode[i]}, {"rowItems", 4},       {"columnItem", 4},
                  {"sizeOfItem", 150},        {"maxTypeOfItems", 4}, {"_ArcadeGravityDirection", "None"}};
    // Json::array is spelled out because a brace list holding one element can be taken for a copy
    // of that element, which would make Levels an object instead of a list.
    doc["modes"][std::string(modeObjectNames()[i])] = {
        {"GameModeName", kModeNames[i]}, {"Message", "Link them all."}, {"Levels", Json::array({level})}};
  }
  return doc;
}

// Returns a reference into doc, so an assignment through it edits the document. n counts from 0,
// while the error lines count from 1: level(doc, mode) is the one reported as "level 1". A
// misspelt mode is not caught here, since operator[] on a non-const Json adds the missing key.
Json& level(Json& doc, const char* mode, size_t n = 0) { return doc["modes"][mode]["Levels"][n]; }

// A mode with no name of its own is named "Game Mode", and two modes of one name share their
// progress: both are the scene's own rules, so the file plays, and the designer is told.
TEST(LevelContentTest, AMissingOrSharedModeNameIsANoticeNotAnError) {
  Json doc = validDocument();
  doc["modes"]["_ClassicMedium"].erase("GameModeName");
  doc["modes"]["_ClassicHard"]["GameModeName"] = "Classic Easy";
  ErrorLog log;
  // The document goes in as text, so the parser runs from the raw characters on. The second
  // argument is the name that leads each error and notice line.
  const LoadResult result = parseLevelContent(doc.dump(), "test.json");
  // Fatal on failure, because result.content is dereferenced below. The message tests for an empty
  // list first, since front() on an empty vector is undefined.
  ASSERT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
  // Notices are handed back in the result and must not reach the error log.
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(result.content->findMode("_ClassicMedium")->GameModeName, "Game Mode");
  EXPECT_EQ(result.content->findMode("_ClassicHard")->GameModeName, "Classic Easy");
  // The count is asserted before the two entries are indexed. It also proves that each slip gives
  // one notice: the shared name is reported at the later mode, not at both.
  ASSERT_EQ(result.notices.size(), 2u);
  EXPECT_EQ(result.notices[0],
            "test.json: _ClassicMedium: GameModeName: missing; the mode is named 'Game Mode'");
  EXPECT_EQ(result.notices[1],
            "test.json: _ClassicHard: GameModeName: 'Classic Easy' is also the name of _ClassicEasy; the two "
            "share one stored progress");
}

TEST(LevelContentTest, AValidDocumentGivesTheModesInTheSceneOrderWithTheirFields) {
  Json doc = validDocument();
  doc["modes"]["_ClassicHard"]["Hint"] = 3;
  doc["modes"]["_ClassicHard"]["Swap"] = 0;
  level(doc, "_ClassicHard")["isAutoSearch"] = false;
  // Reverse order to the pool, so the check below shows that a level's list keeps the order the
  // designer wrote.
  level(doc, "_ClassicHard")["itemSprites"] = {"b", "a"};
  // The key "//" is accepted as a note, although other unknown keys in a level are refused.
  level(doc, "_ClassicHard")["//"] = "a note for the next designer";
  // This level sets two fields and leaves the rest to the defaults. Its Mode is Gravity, which has
  // no mode object of its own and is accepted under _ClassicEasy.
  doc["modes"]["_ClassicEasy"]["Levels"].push_back({{"matrixSize", "Large"}, {"Mode", "Gravity"}});
  ErrorLog log;
  const LoadResult result = parseLevelContent(doc.dump(), "test.json");
  ASSERT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
  EXPECT_TRUE(log.lines().empty());
  const LevelContent& content = *result.content;
  EXPECT_EQ(content.picturePool, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
  ASSERT_EQ(content.modes.size(), 6u);
  // The file does not supply this order. Json keeps object keys sorted, so dump() writes the
  // Arcade modes before the ones starting with an underscore, and the parser has to put them back
  // in the order of modeObjectNames().
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(content.modes[i].objectName, modeObjectNames()[i]);
  const ModeContent* hard = content.findMode("_ClassicHard");
  ASSERT_NE(hard, nullptr);
  EXPECT_EQ(hard->GameModeName, "Classic Hard");
  EXPECT_EQ(hard->Hint, 3);
  EXPECT_EQ(hard->Swap, 0);
  const LevelTemplate& t = hard->Levels.at(0);
  EXPECT_EQ(t.Mode, GameMode::ClassicHard);
  EXPECT_EQ(t.rowItems, 4);
  EXPECT_EQ(t.sizeOfItem, 150.f);
  EXPECT_EQ(t._ArcadeGravityDirection, ArcadeGravityDirection::None);
  EXPECT_FALSE(t.isAutoSearch);
  EXPECT_EQ(t.timer, 300.f);  // unlisted fields keep the fresh template's values
  EXPECT_EQ(t.itemSprites, (std::vector<std::string>{"b", "a"}));
  const ModeContent* easy = content.findMode("_ClassicEasy");
  EXPECT_EQ(easy->Hint, 9);  // the mode object's own defaults
  EXPECT_EQ(easy->Swap, 15);
  EXPECT_EQ(easy->Levels.at(1).matrixSize, MatrixSize::Large);
  // The lookup goes by mode object name; the name of a GameMode value finds nothing.
  EXPECT_EQ(content.findMode("Gravity"), nullptr);
}

// Several modes can share one object, so the mapping from GameMode to object name cannot be
// reversed. A value outside the enumeration, such as 99, falls back to _ClassicEasy instead of
// giving an empty name.
TEST(LevelContentTest, GravityPlaysTheClassicEasyObject) {
  EXPECT_EQ(modeObjectName(GameMode::Gravity), "_ClassicEasy");
  EXPECT_EQ(modeObjectName(GameMode::ClassicEasy), "_ClassicEasy");
  EXPECT_EQ(modeObjectName(GameMode::NoMistake), "ArcadeNoMistake");
  EXPECT_EQ(modeObjectName(GameMode::TimeChallenge), "ArcadeTimeChallenge");
  EXPECT_EQ(modeObjectName(static_cast<GameMode>(99)), "_ClassicEasy");
}

// One way to break the valid document, with the complaint it must cause. The table test applies
// spoil to a fresh document and looks for a single error line that holds all the fragments in
// says; fragments spread over two lines do not count.
struct BadCase {
  // Printed when a check fails, to tell which row of the table it was.
  const char* what;
  std::function<void(Json&)> spoil;
  std::vector<std::string> says;  ///< fragments one error line holds
};

TEST(LevelContentTest, BadContentIsRefusedWithALineNamingFileModeLevelAndField) {
  // Several rows sit right at a limit, so they pin the comparison as well as the message: 17
  // explosives on 16 tiles is one too many, and 8 locked pairs use up all 8 pairs of the board.
  // When adding a row, spoil one thing and quote enough of the line to tell it from other errors.
  const BadCase cases[] = {
      {"not an object", [](Json& d) { d = Json::array(); }, {"expected an object"}},
      {"no pool", [](Json& d) { d.erase("picturePool"); }, {"picturePool: missing"}},
      {"empty pool", [](Json& d) { d["picturePool"] = Json::array(); }, {"picturePool: empty"}},
      {"pool twice", [](Json& d) { d["picturePool"].push_back("a"); }, {"picturePool: 'a' is listed twice"}},
      {"pool entry", [](Json& d) { d["picturePool"][1] = 7; }, {"picturePool[1]", "number"}},
      {"pool path",
       [](Json& d) { d["picturePool"][1] = "../../secret"; },
       {"picturePool: '../../secret' is not a plain picture name"}},
      {"pool file type",
       [](Json& d) { d["picturePool"][1] = "b.png"; },
       {"'b.png' is not a plain picture name"}},
      {"missing mode",
       [](Json& d) { d["modes"].erase("ArcadeExplosion"); },
       {"missing mode object ArcadeExplosion"}},
      {"unknown mode",
       [](Json& d) { d["modes"]["_ClassicEasyy"] = Json::object(); },
       {"unknown field '_ClassicEasyy'", "did you mean _ClassicEasy?"}},
      {"top-level typo", [](Json& d) { d["pictures"] = Json::array(); }, {"unknown field 'pictures'"}},
      {"mode field typo",
       [](Json& d) { d["modes"]["_ClassicHard"]["Hints"] = 3; },
       {"_ClassicHard: unknown field 'Hints' (did you mean Hint?)"}},
      {"negative stock",
       [](Json& d) { d["modes"]["ArcadeNoMistake"]["Swap"] = -1; },
       {"ArcadeNoMistake: Swap: -1 is negative"}},
      {"time-challenge without a name",
       [](Json& d) { d["modes"]["ArcadeTimeChallenge"].erase("GameModeName"); },
       {"ArcadeTimeChallenge: GameModeName: 'Game Mode' must be 'Arcade TimeChallenge'"}},
      {"time-challenge name",
       [](Json& d) { d["modes"]["ArcadeTimeChallenge"]["GameModeName"] = "Rush"; },
       {"ArcadeTimeChallenge: GameModeName: 'Rush' must be 'Arcade TimeChallenge'"}},
      {"no levels",
       [](Json& d) { d["modes"]["_ClassicEasy"]["Levels"] = Json::array(); },
       {"_ClassicEasy: Levels: empty"}},
      {"level not an object",
       [](Json& d) { level(d, "_ClassicEasy") = 5; },
       {"_ClassicEasy level 1: expected a level object"}},
      {"unknown level field",
       [](Json& d) { level(d, "_ClassicMedium")["rowitems"] = 4; },
       {"_ClassicMedium level 1: unknown field 'rowitems' (did you mean rowItems?)"}},
      {"bad enumerator",
       [](Json& d) { level(d, "_ClassicHard")["_ArcadeGravityDirection"] = "Sideways"; },
       {"_ClassicHard level 1: _ArcadeGravityDirection: 'Sideways' is not an ArcadeGravityDirection"}},
      {"bad matrix size",
       [](Json& d) { level(d, "_ClassicHard")["matrixSize"] = "large"; },
       {"matrixSize: 'large'"}},
      {"text for a count",
       [](Json& d) { level(d, "ArcadeExplosion")["rowItems"] = "6"; },
       {"ArcadeExplosion level 1: rowItems: expected a whole number, got string \"6\""}},
      {"fraction for a count",
       [](Json& d) { level(d, "_ClassicEasy")["maxTypeOfItems"] = 4.5; },
       {"maxTypeOfItems: expected a whole number"}},
      {"count out of range",
       [](Json& d) { level(d, "_ClassicEasy")["columnItem"] = 10000000000LL; },
       {"columnItem: expected a whole number"}},
      {"flag for a time",
       [](Json& d) { level(d, "_ClassicEasy")["timer"] = true; },
       {"timer: expected a number, got boolean"}},
      {"number for a flag",
       [](Json& d) { level(d, "_ClassicEasy")["isAutoSearch"] = 1; },
       {"isAutoSearch: expected true or false"}},
      {"sprites not names",
       [](Json& d) {
         // A list of mixed types still becomes a Json array, so it is the element 3 that gets
         // refused and not the shape of the value.
         level(d, "_ClassicEasy")["itemSprites"] = {"a", 3};
       },
       {"itemSprites: expected picture names"}},
      {"unknown picture",
       [](Json& d) {
         level(d, "_ClassicEasy")["itemSprites"] = {"a", "zebra"};
       },
       {"_ClassicEasy level 1: itemSprites: 'zebra' is not in picturePool"}},
      {"picture twice",
       [](Json& d) {
         level(d, "_ClassicEasy")["itemSprites"] = {"a", "a"};
       },
       {"itemSprites: 'a' is listed twice"}},
      {"odd board",
       [](Json& d) {
         // Both sides have to be odd to give an odd count: 5 columns with the base document's 4
         // rows would make 20 tiles, which pair up.
         level(d, "_ClassicEasy")["columnItem"] = 5;
         level(d, "_ClassicEasy")["rowItems"] = 5;
       },
       {"_ClassicEasy level 1: rowItems x columnItem: 5 x 5 = 25 tiles", "9:16", "even"}},
      {"more kinds than pairs",
       [](Json& d) {
         // One above the limit: 16 tiles make 8 pairs, and each kind needs a pair of its own.
         level(d, "_ClassicMedium")["maxTypeOfItems"] = 9;
         // The pool grows to ten pictures so that nine kinds could really be dealt. With the base
         // pool of six, the number dealt would be min(9, 6) = 6, as dealtBy() below works it out,
         // and that fits in 8 pairs.
         d["picturePool"] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
       },
       {"_ClassicMedium level 1: maxTypeOfItems: 9 kinds", "only 8 pairs", "16 tiles"}},
      {"kinds beside locked pairs",
       [](Json& d) {
         // Six kinds would fit the 8 pairs of this board, but the 3 locked pairs leave 8 - 3 = 5
         // free ones. The base pool of six pictures is just large enough for this case.
         level(d, "ArcadeExplosion")["maxTypeOfItems"] = 6;
         level(d, "ArcadeExplosion")["ArcadeExplosionItemsLockedCouple"] = 3;
       },
       {"ArcadeExplosion level 1: maxTypeOfItems: 6 kinds", "only 5 free pairs", "3 locked"}},
      {"locked pairs fill the board",
       [](Json& d) { level(d, "ArcadeExplosion")["ArcadeExplosionItemsLockedCouple"] = 8; },
       {"ArcadeExplosion level 1: ArcadeExplosionItemsLockedCouple: 8 locked pairs leave no free pair"}},
      {"no rows",
       [](Json& d) { level(d, "_ClassicEasy")["rowItems"] = 0; },
       {"_ClassicEasy level 1: rowItems: 0; the board would have no tiles"}},
      {"huge board",
       [](Json& d) { level(d, "_ClassicEasy")["rowItems"] = 2000; },
       {"rowItems: 2000 is more than 40"}},
      {"negative columns",
       [](Json& d) { level(d, "_ClassicEasy")["columnItem"] = -4; },
       {"columnItem: -4 is negative"}},
      {"no clock", [](Json& d) { level(d, "_ClassicEasy")["timer"] = 0; }, {"timer: 0 s"}},
      {"negative time",
       [](Json& d) { level(d, "_ClassicEasy")["timeb4Search"] = -1.5; },
       {"timeb4Search: -1.5 s is negative"}},
      {"no kinds",
       [](Json& d) { level(d, "_ClassicEasy")["maxTypeOfItems"] = 0; },
       {"maxTypeOfItems: 0; a level needs at least one kind"}},
      {"negative explosives",
       [](Json& d) { level(d, "ArcadeTimeChallenge")["ArcadeExplosionItems"] = -2; },
       {"ArcadeExplosionItems: -2 is negative"}},
      {"more explosives than tiles",
       [](Json& d) { level(d, "ArcadeTimeChallenge")["ArcadeExplosionItems"] = 17; },
       {"ArcadeExplosionItems: 17 explosive tiles on a board of 16 tiles"}},
      {"zero cell size", [](Json& d) { level(d, "_ClassicEasy")["sizeOfItem"] = 0; }, {"sizeOfItem: 0"}},
      {"wrong mode",
       [](Json& d) { level(d, "ArcadeExplosion").erase("Mode"); },
       {"ArcadeExplosion level 1: Mode: ClassicEasy does not fit ArcadeExplosion",
        "\"Mode\": \"Explosion\""}},
      {"point",
       [](Json& d) { level(d, "_ClassicEasy")["minPoint"] = {1}; },
       {"minPoint: expected a point [x, y]"}},
  };
  // The checks in this loop are non-fatal, so one failing row does not hide the rows after it.
  for (const auto& c : cases) {
    // Built anew for each row, so that the damage of one case does not carry over into the next.
    Json doc = validDocument();
    c.spoil(doc);
    // A fresh log for each row, made before the parse, so that the comparison at the end of the
    // loop sees the lines of this parse alone.
    ErrorLog log;
    const LoadResult result = parseLevelContent(doc.dump(), "test.json");
    EXPECT_FALSE(result.ok()) << c.what;
    // A refused file gives no partial content, even when the slip touches a single level.
    EXPECT_FALSE(result.content.has_value()) << c.what;
    // One error line has to satisfy all the fragments. Other errors may stand beside it, so this
    // does not prove that the case gives exactly one.
    const bool found = std::any_of(result.errors.begin(), result.errors.end(), [&](const std::string& e) {
      return std::all_of(c.says.begin(), c.says.end(),
                         [&](const std::string& part) { return e.find(part) != std::string::npos; });
    });
    EXPECT_TRUE(found) << c.what << ": " << (result.errors.empty() ? "no error" : result.errors.front());
    // rfind with position 0 can match at the very start and nowhere else, which makes it a test
    // for the prefix.
    for (const auto& e : result.errors) EXPECT_EQ(e.rfind("test.json: ", 0), 0u) << e;
    // The log must hold the same lines in the same order as the result, with nothing extra and
    // nothing left out.
    EXPECT_EQ(log.lines(), result.errors) << c.what;
  }
}

TEST(LevelContentTest, EveryErrorIsListedOnceAndASlipGivesNoFollowOnErrors) {
  Json doc = validDocument();
  // A misspelt field leaves the default 7 rows: 7 x 5 would be an odd board, but only the
  // slip itself is reported.
  level(doc, "_ClassicEasy").erase("rowItems");
  // Had the misspelt field been taken as rowItems, the board would be 6 x 5 = 30 tiles and legal,
  // so the slip could pass unnoticed.
  level(doc, "_ClassicEasy")["rowItem"] = 6;
  level(doc, "_ClassicEasy")["columnItem"] = 5;
  doc["modes"]["_ClassicMedium"]["Swap"] = -1;
  level(doc, "_ClassicHard")["_ArcadeGravityDirection"] = "Sideways";
  level(doc, "ArcadeExplosion")["rowItems"] = 3;
  level(doc, "ArcadeExplosion")["columnItem"] = 3;
  // A refused picture is reported where it is listed, not again by every level that uses it.
  doc["picturePool"].push_back("g h");
  level(doc, "ArcadeNoMistake")["itemSprites"] = {"a", "g h"};
  ErrorLog log;
  const LoadResult result = parseLevelContent(doc.dump(), "slips.json");
  // Listed in the order the parser must report: the pool first, then the modes in scene order.
  // ArcadeExplosion therefore comes last, although its key stands ahead of the _Classic ones in
  // the dumped text.
  const std::vector<std::vector<std::string>> expected = {
      {"slips.json: picturePool: 'g h' is not a plain picture name"},
      {"slips.json: _ClassicEasy level 1: unknown field 'rowItem'", "did you mean rowItems?"},
      {"slips.json: _ClassicMedium: Swap: -1 is negative"},
      {"slips.json: _ClassicHard level 1: _ArcadeGravityDirection", "Sideways"},
      {"slips.json: ArcadeExplosion level 1: rowItems x columnItem: 3 x 3 = 9 tiles"},
  };
  // This count is what rules out follow-on errors; a repeated report of 'g h' or an odd-board line
  // for _ClassicEasy would raise it above five. It also guards the indexing below.
  ASSERT_EQ(result.errors.size(), expected.size()) << ::testing::PrintToString(result.errors);
  for (size_t k = 0; k < expected.size(); ++k)
    for (const std::string& part : expected[k])
      EXPECT_NE(result.errors[k].find(part), std::string::npos) << result.errors[k] << " lacks " << part;
}

// These inputs are written or patched as text, because a Json object can hold neither a syntax
// error nor the same key twice.
TEST(LevelContentTest, TextThatIsNotJsonOrRepeatsAKeyIsRefused) {
  struct TextCase {
    std::string text;
    std::string says;
  };
  Json doc = validDocument();
  std::string repeated = doc.dump();
  // The 12 characters replaced are exactly "rowItems":4 in the compact form that dump() writes,
  // without spaces. The first match is enough, as one repeated key must refuse the whole file.
  repeated.replace(repeated.find("\"rowItems\":4"), 12, "\"rowItems\":4,\"rowItems\":6");
  const TextCase cases[] = {
      {"", "not valid JSON"},
      {"{\"picturePool\": [\"a\",]}", "not valid JSON: parse error at line 1"},
      {repeated, "the key 'rowItems' appears twice"},
  };
  for (const auto& c : cases) {
    const LoadResult result = parseLevelContent(c.text, "levels.json");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.errors.front().rfind("levels.json: ", 0), 0u);
    EXPECT_TRUE(std::any_of(result.errors.begin(), result.errors.end(), [&](const std::string& e) {
      return e.find(c.says) != std::string::npos;
    })) << result.errors.front();
  }
}

TEST(LevelContentTest, ADeeplyNestedValueIsReportedNotFollowed) {
  Json doc = validDocument();
  std::string text = doc.dump();
  // 100000 arrays, one inside the other. Code that calls itself once for each depth could run out
  // of stack here, so the parser has to get past the value without following it down.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // Spliced into the text instead of being set in doc, because dump() would itself recurse through
  // the nesting. The 16 characters replaced are "sizeOfItem":150.
  text.replace(text.find("\"sizeOfItem\":150"), 16, "\"sizeOfItem\":" + deep);
  const LoadResult result = parseLevelContent(text, "deep.json");
  ASSERT_FALSE(result.ok());
  // The message names the type it met and the field it belongs to, so the nested value need not be
  // printed.
  EXPECT_NE(result.errors.front().find("sizeOfItem: expected a number, got array"), std::string::npos)
      << result.errors.front();
}

// Each added level is a 5 x 5 board of 25 tiles and so an error of its own, 500 in all. The bound
// of 101 leaves room for a hundred errors and the closing line that says the list was cut.
TEST(LevelContentTest, AFloodOfErrorsIsCutShort) {
  Json doc = validDocument();
  for (int i = 0; i < 500; ++i)
    doc["modes"]["_ClassicEasy"]["Levels"].push_back({{"rowItems", 5}, {"columnItem", 5}});
  const LoadResult result = parseLevelContent(doc.dump(), "flood.json");
  ASSERT_FALSE(result.ok());
  EXPECT_LE(result.errors.size(), 101u);
  EXPECT_NE(result.errors.back().find("too many errors"), std::string::npos);
}

TEST(LevelContentTest, AMissingFileIsOneErrorNamingIt) {
  ErrorLog log;
  const LoadResult result = loadLevelContent("/nonexistent/levels.json");
  // One error exactly: a file that cannot be opened must not also be reported as bad JSON or as
  // lacking its modes.
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_EQ(result.errors.front().rfind("/nonexistent/levels.json: cannot open", 0), 0u)
      << result.errors.front();
  EXPECT_EQ(log.lines(), result.errors);
  // On some systems a folder can be opened like a file and fails only when read, so a successful
  // open is not enough. This call comes after the log check because its own error would add a line
  // to the log.
  EXPECT_FALSE(loadLevelContent(engine::Assets::root()).ok());  // a folder is not a level file
}

// ---- The built-in content -------------------------------------------------------------

struct Dealt {
  // The smallest board over the supported screens. The grid depends on the screen's aspect ratio,
  // so one level can have different tile counts on different screens.
  long long fewestTiles = 0;
  int kinds = 0;
};

// Works out what a level really deals, as opposed to what its fields ask for. The smallest board
// is the strict case for the pair limits, because it has the fewest pairs to share among the
// kinds.
Dealt dealtBy(const LevelTemplate& t, const LevelContent& content) {
  Dealt d;
  // Starts at the largest value so that the first screen's count replaces it. With no supported
  // screens it would stay there.
  d.fewestTiles = std::numeric_limits<long long>::max();
  for (const auto& screen : supportedScreens())
    d.fewestTiles =
        std::min(d.fewestTiles, boardGrid(t, aspectRatio(screen.width, screen.height)).tileCount());
  // A level's own picture list replaces the shared pool; the two are not added together.
  const size_t pool = t.itemSprites.empty() ? content.picturePool.size() : t.itemSprites.size();
  // A level cannot show more kinds than it has pictures: a request for 9 with 6 pictures deals 6.
  d.kinds = std::min(t.maxTypeOfItems, static_cast<int>(pool));
  return d;
}

// Loaded on the first call and kept for the rest of the run, so the tests below read the file once
// and the references they take stay valid.
const LoadResult& builtIn() {
  static const LoadResult result = loadLevelContent(builtInLevelsPath());
  return result;
}
// Dereferences the optional without a check, which is undefined when loading failed. That is why
// each test below asserts builtIn().ok() before it calls this.
const LevelContent& content() { return *builtIn().content; }

TEST(BuiltInLevelsTest, LoadWithoutAnError) {
  ASSERT_TRUE(builtIn().ok()) << (builtIn().errors.empty() ? "" : builtIn().errors.front());
  // A set, so the minimum of 40 counts distinct pictures.
  std::set<std::string> pictures(content().picturePool.begin(), content().picturePool.end());
  EXPECT_GE(pictures.size(), 40u);
  EXPECT_EQ(content().findMode("ArcadeTimeChallenge")->GameModeName, "Arcade TimeChallenge");
}

TEST(BuiltInLevelsTest, EveryModeRampsUpFromASmallStillBoard) {
  ASSERT_TRUE(builtIn().ok());
  for (const ModeContent& mode : content().modes) {
    SCOPED_TRACE(mode.objectName);
    // Fatal, so front() and back() below have levels to refer to. A failure here also ends the
    // test for the modes not yet reached.
    ASSERT_GE(mode.Levels.size(), 20u);
    EXPECT_FALSE(mode.Message.empty());
    const LevelTemplate& first = mode.Levels.front();
    const LevelTemplate& last = mode.Levels.back();
    EXPECT_EQ(first._ArcadeGravityDirection, ArcadeGravityDirection::None);
    EXPECT_LE(dealtBy(first, content()).fewestTiles, 48);
    // The last board must be more than double the first: with 48 tiles at the start, 96 at the end
    // would still fail. Both counts come from the screen that gives each level its smallest board.
    EXPECT_GT(dealtBy(last, content()).fewestTiles, 2 * dealtBy(first, content()).fewestTiles);
    EXPECT_GT(dealtBy(last, content()).kinds, dealtBy(first, content()).kinds);
    // The set counts distinct directions, None among them. As the first level has None, three
    // means that at least two real directions turn up in the mode.
    std::set<ArcadeGravityDirection> directions;
    for (const auto& t : mode.Levels) directions.insert(t._ArcadeGravityDirection);
    EXPECT_GE(directions.size(), 3u) << "gravity is brought in over the mode";
  }
}

TEST(BuiltInLevelsTest, EveryKindCanBeClearedAndEveryBoardFitsOnEveryScreen) {
  ASSERT_TRUE(builtIn().ok());
  for (const ModeContent& mode : content().modes)
    for (size_t n = 0; n < mode.Levels.size(); ++n) {
      // Numbered from 1, to match the level numbers in the parser's own messages.
      SCOPED_TRACE(mode.objectName + " level " + std::to_string(n + 1));
      const LevelTemplate& t = mode.Levels[n];
      const Dealt d = dealtBy(t, content());
      // The locked pairs are subtracted for Explosion levels alone; in other modes the field has
      // no bearing on this limit.
      const long long locked = t.Mode == GameMode::Explosion ? t.ArcadeExplosionItemsLockedCouple : 0;
      // Each kind needs at least one free pair. A board of 48 tiles with 4 locked pairs has 24 - 4
      // = 20 left, so 20 kinds pass and 21 fail.
      EXPECT_LE(d.kinds, d.fewestTiles / 2 - locked);
      for (const auto& screen : supportedScreens()) {
        const GridShape grid = boardGrid(t, aspectRatio(screen.width, screen.height));
        // Checked on each screen and not just the smallest board, since tiles leave in pairs and
        // an odd count on one screen would strand a tile there.
        EXPECT_EQ(grid.tileCount() % 2, 0) << screen.label;
        // The width limit, in the units of cellSize: at 150 a cell, 6 columns take 900 and fit,
        // while 7 take 1050 and do not. By the 1400 limit on height, 9 such rows fit and 10 do
        // not.
        EXPECT_LE(grid.columns * grid.cellSize, 1000.f) << screen.label;
        EXPECT_LE(grid.rows * grid.cellSize, 1400.f) << screen.label;
      }
    }
}

TEST(BuiltInLevelsTest, ArcadeCountsSuitTheirModes) {
  ASSERT_TRUE(builtIn().ok());
  // findMode() can be dereferenced unchecked here, because a file that lacks one of the mode
  // objects is refused and the assertion above would have failed.
  for (const LevelTemplate& t : content().findMode("ArcadeTimeChallenge")->Levels) {
    EXPECT_GE(t.timer, 7.f);  // the time allowed for each tile
    EXPECT_LE(t.timer, 20.f);
    EXPECT_GE(t.ArcadeExplosionItems, 1);
  }
  const auto& explosion = content().findMode("ArcadeExplosion")->Levels;
  EXPECT_EQ(explosion.front().ArcadeExplosionItemsLockedCouple,
            0);  // locked tiles come in after the first level
  EXPECT_GT(explosion.back().ArcadeExplosionItemsLockedCouple, 1);
}

}  // namespace
