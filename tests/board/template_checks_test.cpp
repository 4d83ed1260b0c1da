// The checks a template passes before a board is dealt from it, called directly as the QA
// driver does after its overrides (the level file's loader runs the same checks).
#include "board/template_checks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace PairuGame;

std::string fieldsOf(const std::vector<TemplateIssue>& issues) {
  std::string out;
  for (const auto& i : issues) out += (out.empty() ? "" : " ") + i.field;
  return out;
}

TEST(TemplateChecksTest, KindsAreCountedAgainstTheSmallestDealOnAnyScreen) {
  LevelTemplate t;  // 7 x 12, 30 kinds: 42 pairs
  EXPECT_TRUE(validateTemplate(t, 40).empty());
  t.rowItems = 12;
  t.columnItem = 7;  // 84 tiles, and 12 x 9 = 108 on 2:3 and 3:4 screens
  EXPECT_TRUE(validateTemplate(t, 40).empty());
  t.maxTypeOfItems = 43;  // one more kind than the 42 pairs of the 9:16 deal
  EXPECT_EQ(fieldsOf(validateTemplate(t, 48)), "maxTypeOfItems");
  EXPECT_TRUE(validateTemplate(t, 42).empty());  // the pool limits the kinds to 42
}

TEST(TemplateChecksTest, LockedPairsTakeTheirShareOnlyInExplosion) {
  LevelTemplate t;
  t.rowItems = 4;
  t.columnItem = 4;
  t.maxTypeOfItems = 8;  // all eight pairs
  t.ArcadeExplosionItemsLockedCouple = 1;
  EXPECT_TRUE(validateTemplate(t, 10).empty());
  t.Mode = GameMode::TimeChallenge;
  EXPECT_TRUE(validateTemplate(t, 10).empty());
  t.Mode = GameMode::Explosion;
  EXPECT_EQ(fieldsOf(validateTemplate(t, 10)), "maxTypeOfItems");
  t.maxTypeOfItems = 7;
  EXPECT_TRUE(validateTemplate(t, 10).empty());
}

TEST(TemplateChecksTest, FixedBoardsIgnoreTheCustomFiguresButNotNegativeOnes) {
  LevelTemplate t;
  t.matrixSize = MatrixSize::Small;
  t.rowItems = 0;  // unused by a fixed board
  t.columnItem = 3;
  EXPECT_TRUE(validateTemplate(t, 40).empty());
  t.columnItem = -1;
  EXPECT_EQ(fieldsOf(validateTemplate(t, 40)), "columnItem");
}

TEST(TemplateChecksTest, ImpossibleFiguresAreReportedTogetherBeforeAnyTileCount) {
  LevelTemplate t;
  t.rowItems = 3;
  t.columnItem = 3;  // odd, but the figures below come first
  t.timer = -1;
  t.showUpDelay = -0.1f;
  t.ArcadeExplosionItemsLockedCouple = -1;
  t.Mode = static_cast<GameMode>(12);
  EXPECT_EQ(fieldsOf(validateTemplate(t, 0)),
            "itemSprites Mode ArcadeExplosionItemsLockedCouple timer showUpDelay");
  LevelTemplate odd;
  odd.rowItems = 3;
  odd.columnItem = 3;
  const auto issues = validateTemplate(odd, 40);
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues.front().field, "rowItems x columnItem");
  EXPECT_NE(
      issues.front().message.find("3 x 3 = 9 tiles on 9:16, 9:19.5, 10:16, 3:5, 2:3, 3:4, landscape 16:9"),
      std::string::npos)
      << issues.front().message;
}

}  // namespace
