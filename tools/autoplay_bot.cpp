#include "tools/autoplay_bot.h"

#include "board/handle_gameplay.h"
#include "board/link_grid.h"
#include "board/link_search.h"
#include "board/pairu_item.h"
#include "game/game_manager.h"
#include "screens/gui_ui.h"
#include "screens/menu_manager.h"

namespace PairuGame {

namespace {

using State = GameManager::GameState;

bool startPanelUp() {
  auto* menu = MenuManager::Instance.get();
  auto* panel = menu ? menu->GUI_StartUI.get() : nullptr;
  return panel && panel->activeInHierarchy();
}

// A kind with u unlocked and l locked tiles can be cleared only when u is even (each join
// keeps u's parity) and it is not a single locked tile: a lock opens only against a partner.
bool clearable(int unlocked, int locked) { return unlocked % 2 == 0 && !(unlocked == 0 && locked == 1); }

// How many tiles of `grid` can be linked with another of their kind, counting no further than `most`.
int tilesWithPartner(const LinkGrid& grid, int most) {
  LinkScratch scratch;
  int n = 0;
  for (int i = 0; i < grid.tileCount(); ++i)
    if (grid.blocks(i) && LinkSearch::hasPartner(grid, i, scratch) && ++n >= most) return n;
  return n;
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
    PairuItem* partner = partnerFor(board, *start);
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
  if (!clearable(unlocked, locked)) return true;  // nothing left to protect
  for (const PairuItem* t : {&a, &b}) {
    if (t->isLocked()) {
      locked -= 1;  // the lock opens; the tile stays, unlocked
      unlocked += 1;
    } else {
      unlocked -= 1;  // the tile leaves
    }
  }
  return clearable(unlocked, locked);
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
  // Looking one move ahead on a model of the board: a join after which few tiles can still be
  // joined leads toward a blocked board, which costs a swap. The first join (in board order)
  // that leaves enough choice is taken, else the one that leaves the most.
  constexpr int kEnoughChoice = 4;
  Pair best, fallback;
  int bestChoice = -1;
  std::vector<PairuItem*> tiles;
  for (auto& ref : board.pairuItems)
    if (auto* t = ref.get(); t && t->enabled()) tiles.push_back(t);
  const LinkGrid now = board.linkGrid().settled();
  for (PairuItem* a : tiles) {
    PairuItem* b = partnerFor(board, *a);
    if (!b) continue;
    if (!keepsKindClearable(board, *a, *b)) {
      if (!fallback.first) fallback = {a, b};
      continue;
    }
    LinkGrid after = now;
    after.join(a->boardIndex(), b->boardIndex(), board._ArcadeGravityDirection);
    const int choice = after.empty() ? kEnoughChoice : tilesWithPartner(after, kEnoughChoice);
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
