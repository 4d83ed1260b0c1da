// The designer fields of a level and their text form (the QA driver's `template KEY=VALUE`).
#include "board/level_template.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace PairuGame;

// Checks a level's designer fields: the values a fresh template starts with, the enumeration names
// in both directions, and the text route in through applyTemplateField. That call answers with an
// empty string when it has stored the value and with a message when it has not, so the tests read
// both the answer and the template. Refusals are judged by comparing the whole template with a
// fresh one, which shows a change to a field the row never mentioned as well.
TEST(LevelTemplateTest, AFreshTemplateIsASevenByTwelveBoardFallingUpwardWithAFiveMinuteClock) {
  const LevelTemplate t;
  EXPECT_EQ(t.Mode, GameMode::ClassicEasy);
  EXPECT_EQ(t._ArcadeGravityDirection, ArcadeGravityDirection::Up);
  EXPECT_EQ(t.matrixSize, MatrixSize::Custom);
  // With 7 rows, a product of 84 fixes the columns at 12.
  EXPECT_EQ(t.rowItems * t.columnItem, 84);
  EXPECT_EQ(t.rowItems, 7);
  EXPECT_FLOAT_EQ(t.sizeOfItem, 35.f);
  EXPECT_FLOAT_EQ(t.timer, 300.f);
  EXPECT_EQ(t.maxTypeOfItems, 30);
  EXPECT_EQ(t.ArcadeExplosionItems, 2);
  EXPECT_EQ(t.ArcadeExplosionItemsLockedCouple, 1);
  EXPECT_TRUE(t.isAutoSearch);
  EXPECT_FLOAT_EQ(t.timeb4Search, 10.f);
  EXPECT_FLOAT_EQ(t.showUpDelay, 0.1f);
  EXPECT_EQ(t.minPoint, engine::Vec2{});
  EXPECT_TRUE(t.itemSprites.empty());
}

TEST(LevelTemplateTest, EnumerationNamesRoundTrip) {
  // The loops cast plain numbers, 0 to 3 here and 0 to 4 below, so they must grow with the
  // enumerations or a new value goes untested.
  for (int v = 0; v <= 3; ++v) {
    const auto size = static_cast<MatrixSize>(v);
    EXPECT_EQ(parseMatrixSize(matrixSizeName(size)), size);
  }
  for (int v = 0; v <= 4; ++v) {
    const auto d = static_cast<ArcadeGravityDirection>(v);
    EXPECT_EQ(parseGravityDirection(gravityDirectionName(d)), d);
  }
  // Names are matched by case: "None" is accepted in the table further down, "none" gives no
  // value.
  EXPECT_FALSE(parseGravityDirection("none").has_value());
  // 9 lies outside the values looped over above; the name function still returns printable text
  // for it.
  EXPECT_STREQ(gravityDirectionName(static_cast<ArcadeGravityDirection>(9)), "Unknown");
}

// The fields differ in type, so each row brings its own predicate instead of an expected value,
// and one table serves them all.
struct GoodField {
  const char* key;
  const char* value;
  std::function<bool(const LevelTemplate&)> holds;
};

TEST(LevelTemplateTest, ApplyTemplateFieldSetsEachFieldFromText) {
  const GoodField cases[] = {
      {"matrixSize", "Large", [](auto& t) { return t.matrixSize == MatrixSize::Large; }},
      {"rowItems", "2", [](auto& t) { return t.rowItems == 2; }},
      {"columnItem", "+4", [](auto& t) { return t.columnItem == 4; }},
      {"sizeOfItem", "120.5", [](auto& t) { return t.sizeOfItem == 120.5f; }},
      {"timer", "45", [](auto& t) { return t.timer == 45.f; }},
      {"maxTypeOfItems", "-3", [](auto& t) { return t.maxTypeOfItems == -3; }},  // the checks refuse it later
      {"_ArcadeGravityDirection", "None",
       [](auto& t) { return t._ArcadeGravityDirection == ArcadeGravityDirection::None; }},
      {"_ArcadeGravityDirection", "Left",
       [](auto& t) { return t._ArcadeGravityDirection == ArcadeGravityDirection::Left; }},
      {"ArcadeExplosionItems", "0", [](auto& t) { return t.ArcadeExplosionItems == 0; }},
      {"ArcadeExplosionItemsLockedCouple", "3",
       [](auto& t) { return t.ArcadeExplosionItemsLockedCouple == 3; }},
      {"isAutoSearch", "false", [](auto& t) { return !t.isAutoSearch; }},
      {"timeb4Search", "2.5", [](auto& t) { return t.timeb4Search == 2.5f; }},
      {"showUpDelay", "0", [](auto& t) { return t.showUpDelay == 0.f; }},
      {"Mode", "TimeChallenge", [](auto& t) { return t.Mode == GameMode::TimeChallenge; }},
      {"minPoint", "1.5, -2",
       [](auto& t) {
         // The space after the comma is accepted. 1.5 and -2 have exact float forms, so plain
         // equality is enough.
         return t.minPoint == engine::Vec2{1.5f, -2.f};
       }},
      {"itemSprites", "tile_01,tile_02",
       [](auto& t) {
         return t.itemSprites == std::vector<std::string>{"tile_01", "tile_02"};
       }},
      {"itemSprites", "", [](auto& t) { return t.itemSprites.empty(); }},
  };
  for (const auto& c : cases) {
    LevelTemplate t;
    // A fresh template already has an empty list, so without this entry the last row, which sets
    // itemSprites to "", would pass even if nothing were written.
    t.itemSprites = {"x"};
    EXPECT_EQ(applyTemplateField(t, c.key, c.value), "") << c.key << '=' << c.value;
    EXPECT_TRUE(c.holds(t)) << c.key << '=' << c.value;
  }
}

// The last member is a fragment of the expected message, not the whole text.
struct BadField {
  const char* key;
  const char* value;
  const char* says;
};

TEST(LevelTemplateTest, ABadValueNamesTheFieldAndTheValueAndChangesNothing) {
  // Several rows are well-formed numbers that must still be refused: 99999999999 does not fit a
  // 32-bit int, 1e99 is beyond float, and inf and nan are not finite. "6.5" must not be cut down
  // to 6.
  const BadField cases[] = {
      {"rowItems", "six", "is not a whole number"},
      {"rowItems", "6.5", "is not a whole number"},
      {"rowItems", "99999999999", "is not a whole number"},
      {"columnItem", "", "is not a whole number"},
      {"timer", "fast", "is not a number"},
      {"timer", "inf", "is not a number"},
      {"sizeOfItem", "nan", "is not a number"},
      {"sizeOfItem", "1e99", "is not a number"},
      {"isAutoSearch", "yes", "is not true or false"},
      {"isAutoSearch", "True", "is not true or false"},
      {"Mode", "Arcade", "is not a GameMode"},
      {"_ArcadeGravityDirection", "down", "is not an ArcadeGravityDirection"},
      {"matrixSize", "Huge", "is not a MatrixSize"},
      {"maxPoint", "3", "is not a point"},
      {"itemSprites", "a,,b", "empty picture name"},
  };
  for (const auto& c : cases) {
    LevelTemplate t;
    const std::string message = applyTemplateField(t, c.key, c.value);
    // For the first row this looks for rowItems: 'six'. The key is wrapped in std::string because
    // two character pointers cannot be added.
    EXPECT_NE(message.find(std::string(c.key) + ": '" + c.value + "'"), std::string::npos) << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    // Comparing everything also catches a half-done write, such as "a" being stored before the
    // empty name in "a,,b" is met.
    EXPECT_EQ(t, LevelTemplate{}) << c.key << '=' << c.value;
  }
}

TEST(LevelTemplateTest, AnUnknownFieldIsNamedWithTheClosestKnownOne) {
  LevelTemplate t;
  EXPECT_EQ(applyTemplateField(t, "rowitems", "4"), "unknown field 'rowitems' (did you mean rowItems?)");
  // No suggestion here, although timeb4Search exists: the spelling is too far off, while a
  // difference in case or a missing underscore still earns one.
  EXPECT_EQ(applyTemplateField(t, "timeBeforeSearch", "4"), "unknown field 'timeBeforeSearch'");
  EXPECT_EQ(applyTemplateField(t, "ArcadeGravityDirection", "None"),
            "unknown field 'ArcadeGravityDirection' (did you mean _ArcadeGravityDirection?)");
  EXPECT_EQ(t, LevelTemplate{});
}

TEST(LevelTemplateTest, EveryFieldNameHasAKindAndTheEnumerationsListTheirNames) {
  // Keeps the list of names and the lookup of kinds in step: a field added to the list without a
  // kind fails here under its own name.
  for (auto name : templateFieldNames()) EXPECT_TRUE(templateFieldKind(name).has_value()) << name;
  EXPECT_FALSE(templateFieldKind("pairuItems").has_value());
  EXPECT_EQ(templateEnumNames("_ArcadeGravityDirection"),
            (std::vector<std::string_view>{"Up", "Down", "Right", "Left", "None"}));
  EXPECT_EQ(templateEnumNames("Mode").size(), 7u);
  // A known field that is not an enumeration gives an empty list.
  EXPECT_TRUE(templateEnumNames("timer").empty());
}

}  // namespace
