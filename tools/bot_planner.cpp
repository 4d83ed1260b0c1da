#include "tools/bot_planner.h"

#include <algorithm>
#include <random>
#include <unordered_set>

namespace PairuGame {

namespace {

/// Tiles of one kind on the board, unlocked and locked.
struct KindCount {
  int unlocked = 0, locked = 0;
};

bool clearable(KindCount k) { return BotModel::clearable(k.unlocked, k.locked); }

/// Whether a join leaves its kind as clearable as it was.
bool keepsClearable(const BotModel& board, const BotModel::Join& j, KindCount k) {
  if (!clearable(k)) return true;
  for (int t : {j.a, j.b}) {
    if (board.locked(t)) {
      --k.locked;  // the lock opens; the tile stays
      ++k.unlocked;
    } else {
      --k.unlocked;
    }
  }
  return clearable(k);
}

/// Draws for breaking ties between joins: the bot's own, so that planning never disturbs the
/// game's random sequence, and seeded from the board, so that a plan replays exactly.
using TieBreak = std::minstd_rand;

/// The joins of `board` in the order they are tried. On a board without gravity, taking the
/// last two tiles of a kind only frees cells and leaves no choice to get wrong, so such a
/// join is the only one tried. Otherwise the joins that keep their kind clearable come first,
/// the last two tiles of a kind before the rest; `shake` > 0 mixes that order up a little.
std::vector<BotModel::Join> orderedJoins(const BotModel& board, double shake, TieBreak& draws) {
  std::vector<KindCount> kinds;
  for (int i = 0; i < board.slots(); ++i)
    if (const int k = board.kind(i); k >= 0) {
      if (size_t(k) >= kinds.size()) kinds.resize(size_t(k) + 1);
      (board.locked(i) ? kinds[size_t(k)].locked : kinds[size_t(k)].unlocked) += 1;
    }
  std::uniform_real_distribution<double> noise(0, shake);
  std::vector<std::pair<double, BotModel::Join>> ranked;
  for (const BotModel::Join& j : board.joins()) {
    const KindCount k = kinds[size_t(board.kind(j.a))];
    const bool lastTwo = k.unlocked == 2 && k.locked == 0;
    if (lastTwo && !board.falls()) return {j};
    const double rank = keepsClearable(board, j, k) ? (lastTwo ? 0 : 1) : 100;
    ranked.push_back({rank + (shake > 0 ? noise(draws) : 0), j});
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<BotModel::Join> out;
  for (const auto& [rank, j] : ranked) out.push_back(j);
  return out;
}

/// Dives: depth-first searches, each looking at a line's worth of boards and a little more.
/// When the first dive, in the plain order, finds nothing, the next ones start afresh with
/// the order shaken: a wrong early choice is better undone by a fresh start than by trying
/// every way to finish a lost board.
class Search {
 public:
  explicit Search(size_t budget) : budget_(budget) {}

  BotPlanner::Plan run(const BotModel& board) {
    BotPlanner::Plan plan;
    const int tiles = board.tileCount();
    fewest_ = tiles;
    draws_.seed(uint32_t(board.hash()));
    const size_t dive = size_t(tiles / 2) + kSlack;
    for (int attempt = 0; boards_ < budget_; ++attempt) {
      seen_.clear();
      line_.clear();
      shake_ = attempt == 0 ? 0 : kShake;
      const size_t cap = std::min(budget_, boards_ + dive);
      if (visit(board, cap)) {
        plan.clears = true;
        break;
      }
      // A first dive that ended before its cap has tried every line.
      if (attempt == 0 && boards_ < cap) {
        plan.complete = true;
        break;
      }
    }
    plan.complete |= plan.clears;
    plan.joins = plan.clears ? line_ : best_;
    plan.boards = boards_;
    return plan;
  }

 private:
  static constexpr size_t kSlack = 40;
  static constexpr double kShake = 1.8;

  bool visit(const BotModel& board, size_t cap) {
    if (board.empty()) return true;
    if (boards_ >= cap || !seen_.insert(board.hash()).second) return false;
    ++boards_;
    if (const int left = board.tileCount(); left < fewest_) {
      fewest_ = left;
      best_ = line_;
    }
    for (const BotModel::Join& j : orderedJoins(board, shake_, draws_)) {
      BotModel next = board;
      next.join(j.a, j.b);
      line_.push_back(j);
      if (visit(next, cap)) return true;
      line_.pop_back();
      if (boards_ >= cap) return false;
    }
    return false;
  }

  size_t budget_;
  size_t boards_ = 0;
  int fewest_ = 0;
  double shake_ = 0;
  TieBreak draws_;
  std::unordered_set<uint64_t> seen_;
  std::vector<BotModel::Join> line_, best_;
};

}  // namespace

BotPlanner::Plan BotPlanner::plan(const BotModel& board, size_t budget) { return Search(budget).run(board); }

}  // namespace PairuGame
