#include "tools/autoplay_bot.h"

#include <algorithm>
#include <cmath>

#include "board/handle_gameplay.h"
#include "board/pairu_item.h"
#include "game/game_manager.h"
#include "platform/engine.h"
#include "screens/gui_ui.h"
#include "screens/menu_manager.h"
#include "tools/bot_planner.h"

namespace PairuGame {

namespace {

using State = GameManager::GameState;

bool startPanelUp() {
  auto* menu = MenuManager::Instance.get();
  auto* panel = menu ? menu->GUI_StartUI.get() : nullptr;
  return panel && panel->activeInHierarchy();
}

}  // namespace

AutoplayBot::Move AutoplayBot::step() {
  auto* gm = GameManager::Instance.get();
  if (!gm) return Move::Finished;
  switch (gm->State) {
    case State::GameSuccess:
    case State::GameOver: return Move::Finished;
    case State::Menu: return startLevel();
    // A pause pressed before Play leaves the start panel up: Play starts the level all the same.
    case State::Pause: return startPanelUp() ? startLevel() : Move::Paused;
    case State::Playing: break;
  }
  auto* board = HandleGameplay::Instance.get();
  return board ? play(*board) : Move::Waited;
}

AutoplayBot::Move AutoplayBot::playOut(engine::Engine& engine, const std::function<bool()>& afterFrame,
                                       const Pace& pace) {
  const double tick = double(engine::Engine::kFixedStepUs) / 1e6;
  double played = 0;
  auto pass = [&](double seconds) {
    for (long k = std::lround(seconds / tick); k > 0; --k) {
      engine.runFrame(tick);
      played += tick;
      if (afterFrame && !afterFrame()) return false;
    }
    return true;
  };
  Move move = Move::Waited;
  while (played < pace.limit) {
    if (pace.perTileLooked > 0 && !pass(lookTime(pace.perTileLooked))) return move;
    move = step();
    if (move == Move::Finished || move == Move::Paused) return move;
    if (!pass(std::max(pace.afterTap, tick))) return move;
  }
  return move;
}

double AutoplayBot::lookTime(double perTileLooked) const {
  auto* gm = GameManager::Instance.get();
  auto* board = HandleGameplay::Instance.get();
  if (!gm || !board || gm->State != GameManager::GameState::Playing) return 0;
  if (PairuItem* start = board->startItem.get(); start && !start->isCleared()) return 0;
  const BotModel model = BotModel::fromBoard(*board);
  const int tiles = model.tileCount();
  const int joinable = model.tilesWithPartner(tiles);
  if (joinable == 0) return 0;
  // The automatic hint shows a pair after a spell without a clear; nobody looks longer.
  const double longest = board->isAutoSearch ? double(board->timeb4Search) : kLongestLook;
  return std::min(longest, perTileLooked * double(tiles + 1) / double(joinable + 1));
}

AutoplayBot::Move AutoplayBot::startLevel() {
  if (startPanelUp()) {
    pressPlay();
    return Move::PressedPlay;
  }
  // Without a panel controller nothing shows the start panel; the level starts once revealed.
  auto* board = HandleGameplay::Instance.get();
  if (!MenuManager::Instance && (!board || board->shownUp())) {
    if (auto* gm = GameManager::Instance.get()) gm->StartGame();
    return Move::PressedPlay;
  }
  return Move::Waited;
}

AutoplayBot::Move AutoplayBot::play(HandleGameplay& board) {
  PairuItem* start = board.startItem.get();
  if (start && !start->isCleared()) {
    // The selection is ours (or the script's): finish the pair, or let go of a tile that can
    // no longer be joined (tapping it again, as a player would).
    PairuItem* planned = partner_.get();
    PairuItem* partner =
        planned && planned->enabled() && planned->CanLink(*start) ? planned : partnerFor(board, *start);
    partner_ = nullptr;
    tap(partner ? *partner : *start);
    return Move::Tapped;
  }
  Pair pair = choosePair(board);
  if (pair.first) {
    tap(*pair.first);
    return Move::Tapped;
  }
  auto* gm = GameManager::Instance.get();
  if (gm && gm->SwapLeft >= 1 && !board.pairuItems.empty()) {
    pressSwap(board);
    return Move::Swapped;
  }
  // Blocked with no swap left: the game's own check ends the level.
  return Move::Waited;
}

bool AutoplayBot::keepsKindClearable(HandleGameplay& board, const PairuItem& a, const PairuItem& b) const {
  int unlocked = 0, locked = 0;
  for (auto& ref : board.pairuItems)
    if (auto* t = ref.get(); t && t->enabled() && t->ID == a.ID) (t->isLocked() ? locked : unlocked) += 1;
  if (!BotModel::clearable(unlocked, locked)) return true;  // nothing left to protect
  for (const PairuItem* t : {&a, &b}) {
    if (t->isLocked()) {
      locked -= 1;  // the lock opens; the tile stays, unlocked
      unlocked += 1;
    } else {
      unlocked -= 1;  // the tile leaves
    }
  }
  return BotModel::clearable(unlocked, locked);
}

PairuItem* AutoplayBot::partnerFor(HandleGameplay& board, PairuItem& first) {
  // The partner test explores from `first`; the tap on the partner searches back toward it.
  // A good player taps only pairs that tap search joins, and keeps every kind clearable.
  PairuItem* partner = first.FindPartner();
  if (!partner) return nullptr;
  if (partner->CanLink(first) && keepsKindClearable(board, first, *partner)) return partner;
  PairuItem* linkable = partner->CanLink(first) ? partner : nullptr;
  for (PairuItem* other : first.AllPartners()) {
    if (!other->CanLink(first)) continue;
    if (keepsKindClearable(board, first, *other)) return other;
    if (!linkable) linkable = other;
  }
  return linkable;
}

AutoplayBot::Pair AutoplayBot::choosePair(HandleGameplay& board) {
  if (style_ == Style::Planner)
    if (Pair pair = plannedPair(board); pair.first) return pair;
  return lookAheadPair(board);
}

AutoplayBot::Pair AutoplayBot::plannedPair(HandleGameplay& board) {
  BotModel now = BotModel::fromBoard(board);
  // A board the plan did not foresee (a reshuffle, a tap of someone else's, an explosion
  // of another kind) gets a plan of its own.
  if (!expected_ || !(*expected_ == now) || next_ >= plan_.size()) {
    plan_ = BotPlanner::plan(now, kPlanBudget).joins;
    next_ = 0;
    ++plansMade_;
  }
  expected_.reset();
  if (next_ >= plan_.size()) return {};
  const BotModel::Join join = plan_[next_];
  PairuItem* a = board.tileNumbered(join.a);
  PairuItem* b = board.tileNumbered(join.b);
  // The tap on the second tile searches back toward the first: the tiles' own search has
  // the last word on what a tap joins.
  if (!a || !b || !b->CanLink(*a)) return {};
  ++next_;
  now.join(join.a, join.b);
  expected_ = std::move(now);
  partner_ = b;
  return {a, b};
}

AutoplayBot::Pair AutoplayBot::lookAheadPair(HandleGameplay& board) {
  // Looking one move ahead on a model of the board: a join after which few tiles can still be
  // joined leads toward a blocked board, which costs a swap. The first join (in board order)
  // that leaves enough choice is taken, else the one that leaves the most.
  constexpr int kEnoughChoice = 4;
  Pair best, fallback;
  int bestChoice = -1;
  std::vector<PairuItem*> tiles;
  for (auto& ref : board.pairuItems)
    if (auto* t = ref.get(); t && t->enabled()) tiles.push_back(t);
  const BotModel now = BotModel::fromBoard(board);
  for (PairuItem* a : tiles) {
    PairuItem* b = partnerFor(board, *a);
    if (!b) continue;
    if (!keepsKindClearable(board, *a, *b)) {
      if (!fallback.first) fallback = {a, b};
      continue;
    }
    BotModel after = now;
    after.join(a->boardIndex(), b->boardIndex());
    const int choice = after.empty() ? kEnoughChoice : after.tilesWithPartner(kEnoughChoice);
    if (choice >= kEnoughChoice) return {a, b};
    if (choice > bestChoice) best = {a, b}, bestChoice = choice;
  }
  return best.first ? best : fallback;
}

void AutoplayBot::tap(PairuItem& tile) {
  // Through the tile's button, as a tap: a button that takes no taps now is not pressed.
  if (auto* button = tile.object().getComponent<engine::Button>()) {
    button->click();
    return;
  }
  tile.Pick();
}

void AutoplayBot::pressPlay() {
  if (controls_.pressPlay) return controls_.pressPlay();
  if (auto* menu = MenuManager::Instance.get()) return menu->PlayGame();
  if (auto* gm = GameManager::Instance.get()) gm->StartGame();
}

void AutoplayBot::pressSwap(HandleGameplay& board) {
  if (controls_.pressSwap) return controls_.pressSwap();
  if (auto* hud = GUI_UI::instance.get()) return hud->Swap();
  board.Swap();
}

}  // namespace PairuGame
