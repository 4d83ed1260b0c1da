#include "screens/board_feel.h"

#include <vector>

#include "board/fx_prefabs.h"
#include "board/handle_gameplay.h"
#include "board/pairu_item.h"
#include "board/tile_look.h"
#include "game/game_manager.h"
#include "platform/engine.h"
#include "platform/rect_transform.h"
#include "screens/callout.h"
#include "screens/celebration.h"
#include "screens/cell_wave.h"

namespace PairuGame {

namespace {

TileLook* lookOf(PairuItem* tile) { return tile ? tile->object().getComponent<TileLook>() : nullptr; }

constexpr float kTremble = 0.05f, kTrembleSeconds = 0.35f;

}  // namespace

void BoardFeel::IPlay() {
  if (auto* gm = play_.game.get()) {
    startScore_ = gm->Score;
    startBest_ = gm->BestScore;
  }
}

void BoardFeel::IWrongPick(PairuItem& tapped, PairuItem* selection) {
  for (PairuItem* tile : {&tapped, selection})
    if (auto* look = lookOf(tile)) look->jolt();
}

void BoardFeel::IReshuffle() {
  auto* board = play_.boardInPlay();
  if (!board) return;
  for (auto& ref : board->pairuItems)
    if (auto* look = lookOf(ref.get())) look->holdFace();
}

engine::Object* BoardFeel::boardLayer(HandleGameplay& board) {
  if (auto* layer = boardLayer_.get(); layer && layer->parent() == &board.object()) return layer;
  // No rectangle of its own, so the board's grid leaves it alone; made after the tiles, it
  // is drawn over them.
  engine::Object& layer = engine().createObject("FeelLayer", &board.object());
  boardLayer_ = &layer;
  return &layer;
}

void BoardFeel::IExplosion(engine::Vec3 at, int kind) {
  auto* board = play_.boardInPlay();
  if (!board) return;
  if (engine::Object* layer = boardLayer(*board)) {
    engine::Object& blast = engine().instantiate(makeBlastPrefab(board->cellSize()), at, layer);
    blast.setPosition(at);
    // The layout places a fresh rectangle from its anchors: anchor it where it was put.
    if (auto* rt = blast.getComponent<engine::RectTransform>())
      rt->setAnchoredPosition(blast.localPosition().xy());
  }
  for (auto& ref : board->pairuItems) {
    PairuItem* tile = ref.get();
    if (!tile) continue;
    if (auto* look = lookOf(tile)) look->tremble(kTremble, kTrembleSeconds);
    const engine::Vec3 to = tile->object().position();
    if (tile->ID == kind && tile->enabled() && (to - at).length() > 1e-3f)
      engine().instantiate(makeZapPrefab(at, to), {0, 0, 0});
  }
}

void BoardFeel::IMistake() {
  // The panel that comes says what happened: a wrong pair, not a board without moves.
  if (auto* t = runEndTitle.get()) t->text = "WRONG PAIR!";
  if (auto* t = runEndText.get()) t->text = "A wrong pair ended the run.\nTry the level again!";
  if (auto* layer = celebration.get())
    Callout::show(layer->object(), "WRONG PAIR!", {0.5f, 0.5f}, {0, 120}, 104,
                  engine::Color::rgb(255, 96, 86), 1.3f);
}

void BoardFeel::INoLinks(bool swapLeft) {
  if (swapLeft) return;
  if (auto* t = runEndTitle.get()) t->text = "OUT OF MOVES";
  if (auto* t = runEndText.get()) t->text = "You are out of moves.\nTry the level again!";
}

void BoardFeel::ILevelEnded(bool won) {
  auto* gm = play_.game.get();
  if (!won || !gm) return;
  // The panel that follows is the mode's when this was its last level.
  const bool modeComplete = gm->CurrentLevel >= gm->TotalLevel;
  if (auto* layer = celebration.get()) layer->play(modeComplete);
  if (auto* board = play_.boardInPlay()) waveOver(*board, modeComplete);
}

void BoardFeel::waveOver(HandleGameplay& board, bool modeComplete) {
  engine::Object* layer = boardLayer(board);
  engine::Object* markers = board.object().findChild("emptyHolder");
  if (!layer || !markers) return;
  std::vector<engine::Vec3> cells;
  for (auto& marker : markers->children()) cells.push_back(marker->position());
  // From the middle of the last link: where the last pair left the board.
  engine::Vec3 origin = cells.empty() ? engine::Vec3{} : cells.front();
  if (!board.Points.empty()) {
    engine::Vec2 sum;
    for (engine::Vec2 p : board.Points) sum = sum + p;
    origin = engine::Vec3(sum * (1.f / float(board.Points.size())));
  }
  auto* wave = layer->getComponent<CellWave>();
  if (!wave) wave = &layer->addComponent<CellWave>();
  const float pitch = board.distance2items > 0 ? board.distance2items : 1;
  const engine::Color light =
      modeComplete ? engine::Color::rgb(255, 200, 70) : engine::Color::rgb(255, 236, 170);
  wave->start(cells, origin, pitch, board.cellSize() + 18, light);
}

}  // namespace PairuGame
