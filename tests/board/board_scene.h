#pragma once
// A small play scene for board tests: a camera, a canvas, a game driver and one level
// template, switched on the way the mode object does it. Boards are dealt from text.
#include <string>
#include <vector>

#include "board/board_prefabs.h"
#include "board/board_text.h"
#include "board/handle_gameplay.h"
#include "board/level_template.h"
#include "board/pairu_item.h"
#include "game/game_manager.h"
#include "game/i_listener.h"
#include "platform/button.h"
#include "platform/headless/headless_host.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/rect_transform.h"
#include "screens/ui_factory.h"
#include "tests/test_support.h"

namespace PairuGame::testing {

inline std::vector<std::string> picturePool(int n = 40) {
  std::vector<std::string> pool;
  for (int k = 0; k < n; ++k) pool.push_back((k < 10 ? "tile_0" : "tile_") + std::to_string(k));
  return pool;
}

/// A Custom template of `rows` x `cols` cells without gravity and without the automatic hint.
inline LevelTemplate customLevel(int rows, int cols,
                                 ArcadeGravityDirection gravity = ArcadeGravityDirection::None) {
  LevelTemplate t;
  t.matrixSize = MatrixSize::Custom;
  t.rowItems = rows;
  t.columnItem = cols;
  t.sizeOfItem = 60;
  t._ArcadeGravityDirection = gravity;
  t.isAutoSearch = false;
  return t;
}

/// Counts the game-state notifications it receives.
class ListenerProbe : public engine::Component, public IListener {
 public:
  int plays = 0, successes = 0, gameOvers = 0;
  void IPlay() override { ++plays; }
  void ISuccess() override { ++successes; }
  void IGameOver() override { ++gameOvers; }
};

class BoardScene {
 public:
  explicit BoardScene(LevelTemplate level, unsigned seed = 1, int screenW = 1080, int screenH = 1920)
      : level_(std::move(level)) {
    engine::Random::seed(seed);
    host.setScreen(screenW, screenH);
    logSink_ = engine::Log::addSink(
        [this](bool isError, const std::string& line) { log.push_back(isError ? "error: " + line : line); });
    e.addScene("BoardTest", [this](engine::Engine& en) {
      ui::makeCamera(en, engine::Color::black());
      engine::Object& canvas = ui::makeCanvas(en);
      auto& gm = en.createObject("GameManager").addComponent<GameManager>();
      gm.FloatingText = {"FloatingText", [](engine::Object& o) { o.engine().destroy(o, 1.0); }};
      probe_ = &en.createObject("Probe").addComponent<ListenerProbe>();
      for (const char* name : {"PopUp1", "PopUp2"})
        en.createObject(name, &canvas)
            .addComponent<engine::RectTransform>()
            .set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
      engine::Object& lvl = en.createObject("Level", &canvas);
      lvl.addComponent<engine::RectTransform>().stretch();
      setupLevelTemplate(lvl, level_, picturePool(), PlayContext{&gm, nullptr});
      lvl.setActive(false);
      levelObj_ = &lvl;
    });
    GameManager::floatingTextObserver = [this](const std::string& text) { floating.push_back(text); };
    e.loadSceneNow("BoardTest");
    levelObj_->setActive(true);
    e.runFrame(0);  // starts: the deal, and the layout
  }
  ~BoardScene() {
    engine::Log::removeSink(logSink_);
    GameManager::floatingTextObserver = nullptr;
  }

  HandleGameplay& board() { return *HandleGameplay::Instance; }
  GameManager& gm() { return *GameManager::Instance; }
  void advance(double seconds) { host.advance(seconds); }
  /// Lets the board reveal itself and fix its layout, then starts the level.
  void play() {
    advance(1.1);
    for (int k = 0; k < 2000 && !board().shownUp(); ++k) advance(0.1);
    gm().StartGame();
  }
  /// Deals `rows` (one string of tokens per row); fails the test on a bad deal.
  void deal(const std::vector<std::string>& rows) {
    const auto cells = engine::test_support::tokenRows(rows);
    const std::string error = BoardText::deal(board(), cells);
    if (!error.empty()) throw std::runtime_error("deal: " + error);
  }
  std::vector<std::string> cells() { return BoardText::cells(board()); }
  PairuItem* at(int r, int c) { return board().tileAt(r, c); }
  void tap(int r, int c) {
    if (PairuItem* t = at(r, c)) t->object().getComponent<engine::Button>()->click();
  }
  /// `Points` of the last link in cell coordinates (rounded to whole cells).
  std::vector<std::pair<int, int>> points() {
    std::vector<std::pair<int, int>> out;
    auto f = *board().cellFrame();
    for (auto p : board().Points)
      out.emplace_back(int(std::lround((f.origin.y - p.y) / f.pitch)),
                       int(std::lround((p.x - f.origin.x) / f.pitch)));
    return out;
  }
  int count(const std::string& line) const { return int(std::count(log.begin(), log.end(), line)); }

  ListenerProbe& probe() { return *probe_; }

  engine::HeadlessHost host;
  engine::Engine& e = host.engine();
  std::vector<std::string> log;
  std::vector<std::string> floating;

 private:
  LevelTemplate level_;
  engine::Object* levelObj_ = nullptr;
  ListenerProbe* probe_ = nullptr;
  int logSink_ = 0;
};

}  // namespace PairuGame::testing
