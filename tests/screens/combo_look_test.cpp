// The combo meter's look: it shows no stray count as it appears, steps up its look at 5, 10 and
// 20, and is gone from sight once the level has ended (while the rules leave it up).
#include "screens/combo_look.h"

#include "tests/screens/play_panels_fixture.h"

namespace PairuGame::testing {
namespace {

TEST(ComboLook, StepsUpAtFiveTenAndTwenty) {
  const std::pair<int, int> cases[] = {{0, 0},  {2, 0},  {4, 0},  {5, 1}, {9, 1},
                                       {10, 2}, {19, 2}, {20, 3}, {99, 3}};
  for (auto [combo, tier] : cases) EXPECT_EQ(ComboLook::tier(combo), tier) << combo;
  EXPECT_EQ(ComboLook::callout(0, 3), "");
  EXPECT_EQ(ComboLook::callout(2, 10), "SUPER x10!");
}

using ComboLookScene = PlayPanelsFixture;

TEST_F(ComboLookScene, ShowsOnlyOnceTheMeterHasWrittenItsCountAndHidesWhenTheLevelEnds) {
  load();
  play();
  engine::Object& meter = *hud->Combo;
  engine::Object& face = *meter.findChild("Face");
  gm->time = 1;
  gm->Combo = 2;
  e.advance(0.02);  // the HUD shows the meter; its own first tick is still to come
  EXPECT_TRUE(meter.activeSelf());
  EXPECT_FALSE(face.activeSelf()) << "no frame with the count it had before";
  e.advance(0.04);
  EXPECT_TRUE(face.activeSelf());
  gm->Success();
  e.advance(0.3);
  EXPECT_TRUE(meter.activeSelf()) << "the rules leave it up";
  EXPECT_FALSE(face.activeSelf()) << "but the end panel has nothing behind it";
}

TEST_F(ComboLookScene, OnceInTheFaceHoldsItsSize) {
  load();
  play();
  engine::Object& face = *hud->Combo->findChild("Face");
  gm->time = 1;
  gm->Combo = 2;
  e.advance(0.5);  // in, with its overshoot, and settled
  for (int frame = 0; frame < 12; ++frame) {
    e.advance(0.02);
    EXPECT_FLOAT_EQ(face.localScale().x, 1) << "frame " << frame;
  }
}

TEST_F(ComboLookScene, ANewStepsWordsTakeThePlaceOfTheLastStepsWords) {
  load();
  play();
  engine::Object& layer = *hud->Combo->parent();
  auto callouts = [&] {
    int n = 0;
    for (const auto& child : layer.children()) n += child->name() == "Callout";
    return n;
  };
  gm->time = 1;
  gm->Combo = 5;
  e.advance(0.1);
  EXPECT_EQ(callouts(), 1);
  gm->Combo = 10;  // well within the first words' life
  e.advance(0.1);
  EXPECT_EQ(callouts(), 1);
  e.advance(1);
  EXPECT_EQ(callouts(), 0);
}

}  // namespace
}  // namespace PairuGame::testing
