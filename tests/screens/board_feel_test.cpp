// How the play scene answers the moments of play with something to see, on the real scene:
// the looks move and flash what is drawn and never what the rules read.
#include "screens/board_feel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_text.h"
#include "board/handle_gameplay.h"
#include "board/pairu_item.h"
#include "board/tile_look.h"
#include "game/floating_text.h"
#include "game/game_content.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "platform/button.h"
#include "platform/headless/headless_host.h"
#include "platform/log.h"
#include "platform/random.h"
#include "screens/celebration.h"
#include "screens/flyer.h"
#include "screens/gui_ui.h"
#include "screens/menu_manager.h"
#include "screens/scenes.h"
#include "tests/test_support.h"

namespace PairuGame {
namespace {

// A plain struct rather than a fixture, since each test picks its own board size, gravity and mode
// through the constructor.
struct FeelScene {
  engine::HeadlessHost host;
  engine::Engine& e = host.engine();
  // As a member initialiser this runs before the constructor body loads the scene; the id is kept
  // for the destructor.
  int sink = engine::Log::addSink([](bool, const std::string&) {});

  explicit FeelScene(const std::string& size, const std::string& gravity = "None",
                     GameMode mode = GameMode::ClassicEasy) {
    host.setScreen(1080, 1920);
    // "3x4" has its x at 1, which gives "3" rows and "4" columns.
    const auto rc = size.find('x');
    GameContent::setOverrides({{"matrixSize", "Custom"},
                               {"rowItems", size.substr(0, rc)},
                               {"columnItem", size.substr(rc + 1)},
                               {"_ArcadeGravityDirection", gravity},
                               {"timer", "100"},
                               {"isAutoSearch", "false"}});
    GlobalValue::Mode(mode);
    // The overrides, the mode and the seed all have to be in place before the scene loads. The
    // fixed seed makes each run use the same random sequence.
    engine::Random::seed(5);
    registerScenes(e);
    e.loadSceneNow("PlayP");
    host.advance(6);
  }
  ~FeelScene() {
    // The overrides are global and would otherwise carry over into the next test.
    GameContent::reset();
    engine::Log::removeSink(sink);
  }
  // e refers to the host inside the same object, and the destructor removes the sink, so a copy
  // would point at another scene's host and remove that sink twice.
  FeelScene(const FeelScene&) = delete;
  FeelScene& operator=(const FeelScene&) = delete;

  HandleGameplay& board() { return *HandleGameplay::Instance; }
  GameManager& gm() { return *GameManager::Instance; }
  void play() {
    MenuManager::Instance->PlayGame();
    host.advance(0.1);
  }
  // Replaces the random pictures with known ones, where equal tokens make a pair.
  // BoardText::deal() returns an error text, empty when the rows were accepted.
  void deal(const std::vector<std::string>& rows) {
    const auto cells = engine::test_support::tokenRows(rows);
    ASSERT_EQ(BoardText::deal(board(), cells), "");
  }
  PairuItem* at(int r, int c) { return board().tileAt(r, c); }
  // Goes through the tile's button, as a player's tap does. An empty cell is passed over in
  // silence, so a wrong coordinate shows only in later expectations.
  void tap(int r, int c) {
    if (PairuItem* t = at(r, c)) t->object().getComponent<engine::Button>()->click();
  }
  // The rules move the tile object and the looks move this child, so a local position of zero
  // means the picture stands exactly where the rules have the tile.
  static engine::Object& visual(PairuItem& tile) { return *tile.object().findChild("Visual"); }
  static engine::Image& box(PairuItem& tile) { return *tile.object().getComponent<TileLook>()->box; }
};

// Limits rather than an exact colour, because the flash is sampled while it is under way.
bool reddened(const engine::Color& c) { return c.r > 0.9f && c.g < 0.8f && c.b < 0.8f; }

TEST(BoardFeel, AWrongPickFlashesBothTilesRedAndLetsThemGo) {
  FeelScene s("3x4");
  s.play();
  s.deal({"0 1 2 3", "4 5 0 1", "2 3 4 5"});
  PairuItem *a = s.at(1, 1), *b = s.at(1, 2);
  // Cells count from 0, so these two taps pick a 5 and a 0, which do not match.
  s.tap(1, 1);
  s.tap(1, 2);
  s.host.advance(0.04);
  EXPECT_TRUE(reddened(FeelScene::box(*a).color));
  EXPECT_TRUE(reddened(FeelScene::box(*b).color));
  EXPECT_NE(FeelScene::visual(*a).localPosition().x, 0) << "it shakes";
  s.host.advance(0.5);
  EXPECT_EQ(FeelScene::box(*a).color, engine::Color::white());
  EXPECT_EQ(FeelScene::visual(*b).localPosition(), engine::Vec3{});
  // The wrong pick leaves no tile selected, so the next tap starts a new pair.
  EXPECT_EQ(s.board().startItem.get(), nullptr);
}

TEST(BoardFeel, AReshuffleShowsTheOldPicturesUntilTheFlipIsEdgeOn) {
  FeelScene s("3x4");
  s.play();
  s.deal({"0 1 2 3", "4 5 0 1", "2 3 4 5"});
  // Copies of the names, since the sprites themselves change during the flip.
  std::vector<std::string> before;
  for (auto& ref : s.board().pairuItems) before.push_back(ref->itemImage->sprite);
  s.board().Swap();
  s.host.advance(0.1);
  // spriteX is the picture the rules hold and itemImage->sprite the one drawn. A shuffle may hand
  // a tile its old picture back, so one changed tile is enough proof.
  bool dealtAnew = false;
  for (size_t k = 0; k < before.size(); ++k) {
    PairuItem& tile = *s.board().pairuItems[k];
    EXPECT_EQ(tile.itemImage->sprite, before[k]) << "tile " << k << " before the middle of its flip";
    dealtAnew = dealtAnew || tile.spriteX != before[k];
  }
  EXPECT_TRUE(dealtAnew) << "the rules dealt new pictures at once";
  s.host.advance(0.1);
  for (auto& ref : s.board().pairuItems) EXPECT_EQ(ref->itemImage->sprite, ref->spriteX);
}

TEST(BoardFeel, GravityIsDrawnAfterTheClearWithEasingWhileTheTilesMoveAsTheRulesSay) {
  FeelScene s("4x4", "Down");
  s.play();
  s.deal({"0 1 2 3", "4 5 6 7", "8 8 2 3", "0 1 6 7"});
  // This is the 4 right above the left 8. Once the pair of 8s clears, Down gravity drops it by one
  // row.
  PairuItem* falling = s.at(1, 0);
  const engine::Vec3 from = falling->object().position();
  s.tap(2, 0);
  s.tap(2, 1);
  s.host.advance(0.12);
  const engine::Vec3 moved = falling->object().position();
  ASSERT_LT(moved.y, from.y) << "the rules moved the tile down at once";
  const float pitch = s.board().distance2items;
  // The look still stands where the tile was: it waits for the pair below to clear.
  const engine::Vec3 shown = FeelScene::visual(*falling).position();
  // The object has already moved a whole cell, while the picture may be off its old place by at
  // most a twentieth of one.
  EXPECT_NEAR(shown.y, from.y, pitch * 0.05f);
  // 0.26 seconds after the second tap the picture must be strictly between its old and new places,
  // so neither a jump nor a late start would pass.
  s.host.advance(0.14);
  const float halfWay = FeelScene::visual(*falling).position().y;
  EXPECT_LT(halfWay, from.y);
  EXPECT_GT(halfWay, falling->object().position().y) << "on its way, eased";
  s.host.advance(0.4);
  EXPECT_EQ(FeelScene::visual(*falling).localPosition(), engine::Vec3{}) << "arrived";
}

TEST(BoardFeel, APairsPointsShowAsOneLabelAtTheMiddleOfItsLink) {
  FeelScene s("4x6");
  s.play();
  s.deal({"1 2 3 4 5 11", "7 8 9 10 11 7", "2 0 0 3 4 5", "12 8 1 9 10 12"});
  // The two 12s are the bottom corners and the tiles between them block the straight way. The link
  // goes down, across and up, which makes four points with the bends at path[1] and path[2]. Both
  // upright parts are equally long, so the middle of the path is also midway between the bends.
  s.tap(3, 0);
  s.tap(3, 5);  // down into the ring below the board, along it and up again
  // Labels that follow another one are left out, so the pair's points are counted once.
  std::vector<FloatingText*> shown;
  for (FloatingText* t : s.e.findAll<FloatingText>())
    if (!t->followsAnother()) shown.push_back(t);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->floatingText->text, "+10");
  const auto& path = s.board().Points;
  ASSERT_EQ(path.size(), 4u);
  const engine::Vec2 at = shown[0]->object().position().xy();
  EXPECT_NEAR(at.x, (path[1].x + path[2].x) / 2, 1e-3) << "halfway along the path";
  EXPECT_NEAR(at.y, path[1].y, 1e-3) << "on the ring's row";
}

TEST(BoardFeel, AWrongPairInNoMistakeIsWhatThePanelSaysEndedTheRun) {
  FeelScene s("3x4", "None", GameMode::NoMistake);
  s.play();
  s.deal({"0 1 2 3", "4 5 0 1", "2 3 4 5"});
  s.tap(1, 1);
  s.tap(1, 2);
  s.host.advance(2);
  auto* panel = MenuManager::Instance->GUI_OutOfSwap.get();
  ASSERT_TRUE(panel && panel->activeInHierarchy());
  // The panel's field is named after swaps, so the text is what has to tell the player the real
  // reason.
  auto* text = panel->findChild("Box")->findChild("Text")->getComponent<engine::Label>();
  EXPECT_NE(text->text.find("wrong pair"), std::string::npos) << text->text;
}

TEST(BoardFeel, AClearedLevelIsCelebratedAndTheCelebrationClearsAway) {
  FeelScene s("2x4");
  s.play();
  s.deal({"0 0 1 1", "2 2 3 3"});
  engine::Object* combo = GUI_UI::instance->Combo.get();
  ASSERT_TRUE(combo);
  // c is the left tile of each pair, so the pairs clear in the order (0,0), (0,2), (1,0), (1,2).
  // The third makes the combo of 3 and has to be checked inside the loop, since the fourth wins
  // the level and hides the face.
  for (int r : {0, 1})
    for (int c : {0, 2}) {
      s.tap(r, c);
      s.tap(r, c + 1);
      s.host.advance(0.1);
      if (r == 1 && c == 0) {
        EXPECT_TRUE(combo->findChild("Face")->activeSelf()) << "a combo of 3 shows";
      }
    }
  ASSERT_EQ(s.gm().State, GameManager::GameState::GameSuccess);
  s.host.advance(0.4);
  EXPECT_GT(s.e.findAll<Flyer>().size(), 20u) << "confetti in the air";
  EXPECT_TRUE(combo->activeSelf()) << "the rules leave the meter up";
  EXPECT_FALSE(combo->findChild("Face")->activeSelf()) << "but it is not seen once the level is won";
  // Waits past the celebration's own length, so a flyer still found afterwards is one that was not
  // removed.
  s.host.advance(Celebration::kLength + 1.5);  // the end panel's sparkles too
  EXPECT_EQ(s.e.findAll<Flyer>().size(), 0u);
  EXPECT_TRUE(MenuManager::Instance->GUI_Success->activeInHierarchy());
}

}  // namespace
}  // namespace PairuGame
