#include "tools/bot_model.h"

#include "board/handle_gameplay.h"

namespace PairuGame {

namespace {

/// What lies on a cell, as one number: nothing, or a kind and its marks.
uint64_t cellCode(const LinkGrid& grid, int r, int c) {
  const int i = grid.tileAt(r, c);
  if (i < 0) return 0;
  const LinkGrid::Tile& t = grid.tile(i);
  return uint64_t(t.kind + 1) * 4 + (t.locked ? 2 : 0) + (t.explosive ? 1 : 0);
}

}  // namespace

BotModel BotModel::fromBoard(HandleGameplay& board) {
  return BotModel(board.linkGrid().settled(), board._ArcadeGravityDirection);
}

BotModel BotModel::fromKinds(const std::vector<std::vector<int>>& kinds, ArcadeGravityDirection gravity) {
  return BotModel(LinkGrid::fromKinds(kinds), gravity);
}

int BotModel::tileCount() const {
  int n = 0;
  for (int i = 0; i < slots(); ++i) n += onBoard(i);
  return n;
}

bool BotModel::joinable(int a, int b) const {
  if (a == b || kind(a) < 0 || kind(a) != kind(b)) return false;
  return LinkSearch::player(grid_, b, a, scratch_).has_value();
}

std::vector<BotModel::Join> BotModel::joins() const {
  std::vector<Join> out;
  std::vector<int> met;
  LinkGoal everyOfKind{LinkGoal::Kind::EveryOfKind, -1, &met};
  for (int a = 0; a < slots(); ++a) {
    if (kind(a) < 0 || !LinkSearch::hasPartner(grid_, a, scratch_)) continue;
    // One exploration meets every tile of the kind it can reach; each pair is listed once,
    // from its lower-numbered tile, and kept only when the tap from the other tile agrees.
    met.clear();
    LinkSearch::explore(grid_, a, everyOfKind, scratch_);
    for (int b : met)
      if (b > a && joinable(a, b)) out.push_back({a, b});
  }
  return out;
}

int BotModel::tilesWithPartner(int most) const {
  int n = 0;
  for (int i = 0; i < slots(); ++i)
    if (onBoard(i) && LinkSearch::hasPartner(grid_, i, scratch_) && ++n >= most) return n;
  return n;
}

bool BotModel::keepsKindClearable(int a, int b) const {
  const int k = kind(a);
  int unlocked = 0, lockedCount = 0;
  for (int i = 0; i < slots(); ++i)
    if (kind(i) == k) (locked(i) ? lockedCount : unlocked) += 1;
  if (!clearable(unlocked, lockedCount)) return true;  // nothing left to protect
  for (int t : {a, b}) {
    if (locked(t)) {
      lockedCount -= 1;  // the lock opens; the tile stays, unlocked
      unlocked += 1;
    } else {
      unlocked -= 1;  // the tile leaves
    }
  }
  return clearable(unlocked, lockedCount);
}

uint64_t BotModel::hash() const {
  uint64_t h = 1469598103934665603ull;  // FNV-1a over the cells
  if (const auto& f = grid_.frame())
    for (int r = 0; r < f->rows; ++r)
      for (int c = 0; c < f->cols; ++c) h = (h ^ cellCode(grid_, r, c)) * 1099511628211ull;
  return h;
}

bool BotModel::operator==(const BotModel& other) const {
  const auto &f = grid_.frame(), &g = other.grid_.frame();
  if (!f || !g) return !f && !g && empty() && other.empty();
  if (f->rows != g->rows || f->cols != g->cols) return false;
  for (int r = 0; r < f->rows; ++r)
    for (int c = 0; c < f->cols; ++c)
      if (cellCode(grid_, r, c) != cellCode(other.grid_, r, c)) return false;
  return true;
}

}  // namespace PairuGame
