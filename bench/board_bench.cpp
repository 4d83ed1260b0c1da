// The board's searches where they cost the most, each against its budget and, where there is
// one, a reference measured in the same run. Columns: `us` (this code), `budget_us`, `ref_us`
// (the reference) and `ratio` (us / ref_us); the reshuffle also prints `max_us`.
//
// - FirstLinkSearchAfterAJoin: a tap's search right after a pair was joined (the board has
//   just changed), for the costliest pair of several boards from the middle of seeded games.
//   Reference: the same search once the board has not changed since the last search.
// - HintSearch: the hint on a board where the one joinable pair is the last the hint asks
//   (`dead:0`), and its pass over every tile of a board without any (`dead:1`, the part the
//   hint runs before it falls back to a reshuffle), with the game's log written to standard
//   error as the game writes it, through its buffer with the plain lines on (as with
//   --verbose) and flushed after each call, as at the end of the game's frame (`log:1`;
//   `log:0` silences it, to show the log's share).
//   Reference: BitBfs over the same board.
// - DeadBoardCheck: the check after a join (every tile's partner test, in board order) on
//   boards without a joinable pair with 2, 4 and 8 tiles of each kind, 9 x 16 and 40 x 40.
//   Reference: BitBfs, a plain tuned breadth-first search over bit rows.
// - Reshuffle: a swap on a full board (`average`) and on a board of one pair among single
//   tiles (`one_pair`, where random deals rarely join the pair), with the game's log as above.
// Before timing, every board is checked against the reference.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <sstream>

#include "bench/bench_report.h"
#include "bench/bit_bfs.h"
#include "board/board_prefabs.h"
#include "board/board_text.h"
#include "board/handle_gameplay.h"
#include "board/pairu_item.h"
#include "game/game_manager.h"
#include "platform/headless/headless_host.h"
#include "platform/log.h"
#include "platform/log_buffer.h"
#include "platform/random.h"
#include "platform/rect_transform.h"
#include "screens/ui_factory.h"
#include "tools/autoplay_bot.h"

namespace {

using namespace PairuGame;
using Rows = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

std::vector<std::string> pool() {
  std::vector<std::string> p;
  for (int k = 0; k < 48; ++k) p.push_back((k < 10 ? "tile_0" : "tile_") + std::to_string(k));
  return p;
}

/// A board in play without gravity: 9 x 16 (the Large board) or a Custom size.
class Board {
 public:
  struct Spec {
    int rows = 16, cols = 9;
    bool gameLog = false;  ///< the game's log on standard error through its buffer, else silenced
    unsigned seed = 1;
  };
  explicit Board(Spec spec) {
    if (spec.gameLog)
      engine::LogBuffer::attach(STDERR_FILENO);
    else
      sink_ = engine::Log::addSink([](bool, const std::string&) {});
    engine::Random::seed(spec.seed);
    e_.addScene("Bench", [this, spec](engine::Engine& en) {
      ui::makeCamera(en, engine::Color::black());
      engine::Object& canvas = ui::makeCanvas(en);
      auto& gm = en.createObject("GameManager").addComponent<GameManager>();
      engine::Object& lvl = en.createObject("Level", &canvas);
      lvl.addComponent<engine::RectTransform>().stretch();
      LevelTemplate t;
      if (spec.rows == 16 && spec.cols == 9) {
        t.matrixSize = MatrixSize::Large;
      } else {
        t.matrixSize = MatrixSize::Custom;
        t.rowItems = spec.rows;
        t.columnItem = spec.cols;
        t.sizeOfItem = 24;
      }
      t.maxTypeOfItems = 36;
      t._ArcadeGravityDirection = ArcadeGravityDirection::None;
      t.isAutoSearch = false;
      t.timer = 1e6f;
      t.showUpDelay = 0.01f;  // revealed within a few ticks: the benchmark does not wait for it
      setupLevelTemplate(lvl, t, pool(), PlayContext{&gm, nullptr});
      lvl.setActive(false);
      level_ = &lvl;
    });
    e_.loadSceneNow("Bench");
    level_->setActive(true);
    e_.runFrame(0);
    host_.advance(1.2 + spec.rows * spec.cols * 0.01);
    GameManager::Instance->StartGame();
    host_.advance(0.1);
  }
  ~Board() {
    if (sink_ != 0) engine::Log::removeSink(sink_);
    engine::LogBuffer::detach();
  }
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  HandleGameplay& board() { return *HandleGameplay::Instance; }
  void deal(const Rows& rows) {
    std::vector<std::vector<std::string>> cells;
    for (const auto& row : rows) {
      std::istringstream in(row);
      cells.emplace_back();
      for (std::string w; in >> w;) cells.back().push_back(w);
    }
    BoardText::deal(board(), cells);
    host_.advance(0.1);
  }
  Rows cells() { return BoardText::cells(board()); }
  void advance(double s) { host_.advance(s); }
  void tap(PairuItem& tile) { tile.Pick(); }

 private:
  int sink_ = 0;
  engine::HeadlessHost host_;
  engine::Engine& e_ = host_.engine();
  engine::Object* level_ = nullptr;
};

// ---- the boards -------------------------------------------------------------------------

std::vector<std::vector<int>> kindsOf(const Rows& rows) {
  std::vector<std::vector<int>> out;
  for (const auto& row : rows) {
    std::istringstream in(row);
    out.emplace_back();
    for (std::string w; in >> w;) out.back().push_back(w == "." ? -1 : std::stoi(w));
  }
  return out;
}

Rows rowsOf(const std::vector<std::vector<int>>& kinds) {
  Rows rows;
  for (const auto& line : kinds) {
    std::string row;
    for (size_t c = 0; c < line.size(); ++c)
      row += (c ? " " : "") + (line[c] < 0 ? "." : std::to_string(line[c]));
    rows.push_back(row);
  }
  return rows;
}

/// The board after `pairs` joins of a seeded game played by the bot.
Rows midGame(unsigned seed, int pairs) {
  Board b({.seed = seed});
  AutoplayBot bot;
  for (int moves = 0; moves<4 * pairs&& int(b.board().pairuItems.size())> 144 - 2 * pairs; ++moves) {
    if (bot.step() == AutoplayBot::Move::Finished) break;
    b.advance(0.5);
  }
  return b.cells();
}

/// A full R x C board without a joinable pair, `perKind` tiles of each kind: no two tiles of
/// a kind are neighbours, and no two share a side of the board (the ring would join them).
Rows deadBoard(int R, int C, int perKind, unsigned seed) {
  engine::Random::seed(seed);
  const int kinds = R * C / perKind;
  for (int attempt = 0; attempt < 2000; ++attempt) {
    std::vector<int> left(size_t(kinds), perKind);
    std::vector<std::vector<int>> kind(size_t(R), std::vector<int>(size_t(C), -1));
    std::vector<std::vector<char>> onSide(4, std::vector<char>(size_t(kinds), 0));
    bool stuck = false;
    for (int r = 0; r < R && !stuck; ++r)
      for (int c = 0; c < C && !stuck; ++c) {
        const int sides[4] = {r == 0, r == R - 1, c == 0, c == C - 1};
        std::vector<int> fits;
        for (int k = 0; k < kinds; ++k) {
          if (!left[size_t(k)]) continue;
          if ((r && kind[size_t(r - 1)][size_t(c)] == k) || (c && kind[size_t(r)][size_t(c - 1)] == k))
            continue;
          bool clash = false;
          for (int s = 0; s < 4; ++s) clash |= sides[s] && onSide[size_t(s)][size_t(k)];
          if (!clash)
            for (int n = 0; n < left[size_t(k)]; ++n) fits.push_back(k);  // the fuller kinds first
        }
        if (fits.empty()) {
          stuck = true;
          break;
        }
        const int k = fits[size_t(engine::Random::range(0, int(fits.size())))];
        kind[size_t(r)][size_t(c)] = k;
        left[size_t(k)] -= 1;
        for (int s = 0; s < 4; ++s)
          if (sides[s]) onSide[size_t(s)][size_t(k)] = 1;
      }
    if (!stuck && !bench::BitBfs(kind).anyJoinable()) return rowsOf(kind);
  }
  return {};
}

/// A full 9 x 16 board, 4 tiles of a kind, on which the only tiles with a partner are the
/// last two the hint asks: the bottom row's last two cells.
Rows pairFoundLast(unsigned seed) {
  for (unsigned s = seed; s < seed + 50; ++s) {
    auto kinds = kindsOf(deadBoard(16, 9, 4, s));
    if (kinds.empty()) continue;
    const int a = kinds[15][7];
    for (int r = 0; r < 15; ++r)
      for (int c = 0; c < 9; ++c) {
        if (kinds[size_t(r)][size_t(c)] != a) continue;
        auto trial = kinds;
        std::swap(trial[size_t(r)][size_t(c)], trial[15][8]);
        const bench::BitBfs bfs(trial);
        bool onlyTheLast = bfs.hasPartner(15, 7) && bfs.hasPartner(15, 8);
        for (int y = 0; y < 16 && onlyTheLast; ++y)
          for (int x = 0; x < 9 && onlyTheLast; ++x)
            if (!(y == 15 && x >= 7) && bfs.hasPartner(y, x)) onlyTheLast = false;
        if (onlyTheLast) return rowsOf(trial);
      }
  }
  return {};
}

/// 144 tiles: one pair, every other tile the only one of its kind.
Rows onePairAmongSingles() {
  std::vector<std::vector<int>> kinds(16, std::vector<int>(9));
  for (int k = 0; k < 144; ++k) kinds[size_t(k / 9)][size_t(k % 9)] = k == 143 ? 0 : k;
  return rowsOf(kinds);
}

// ---- helpers ------------------------------------------------------------------------------

using bench::report;

template <class Fn>
double micros(Fn&& fn, int reps) {
  return bench::bestMicros(std::forward<Fn>(fn), reps);
}

double since(Clock::time_point t0) { return bench::microsBetween(t0, Clock::now()); }

std::vector<PairuItem*> tilesOf(HandleGameplay& board) {
  std::vector<PairuItem*> out;
  for (auto& ref : board.pairuItems) out.push_back(ref.get());
  return out;
}

/// The tiles' partner tests agree with the reference on every tile.
bool agree(HandleGameplay& board, const bench::BitBfs& bfs) {
  for (PairuItem* t : tilesOf(board)) {
    auto [r, c] = board.cellOf(t->centre());
    if (t->CheckHint(false) != bfs.hasPartner(r, c)) return false;
  }
  return true;
}

/// Every tile's partner test in board order, as the check one second after a join runs it.
bool anyTileJoinable(HandleGameplay& board) { return board.anyEnabledTileJoinable(false); }

// ---- the benchmarks -----------------------------------------------------------------------

struct JoinThenSearch {
  Rows rows;
  int joinA = -1, joinB = -1;   ///< the pair joined first (tile indices in board order)
  int first = -1, second = -1;  ///< the costliest pair afterwards: selected, tapped
  double warmUs = 0;
};

/// On the board `rows`: the first joinable pair in board order, and the costliest pair once
/// it is joined, timed while the board stands still.
std::optional<JoinThenSearch> costliestAfterAJoin(const Rows& rows) {
  Board b({});
  b.deal(rows);
  auto tiles = tilesOf(b.board());
  JoinThenSearch out{rows};
  for (size_t i = 0; i < tiles.size() && out.joinA < 0; ++i)
    for (size_t j = i + 1; j < tiles.size(); ++j)
      if (tiles[i]->ID == tiles[j]->ID && tiles[j]->CanLink(*tiles[i])) {
        out.joinA = int(i), out.joinB = int(j);
        break;
      }
  if (out.joinA < 0) return std::nullopt;
  b.tap(*tiles[size_t(out.joinA)]);
  b.tap(*tiles[size_t(out.joinB)]);
  auto left = tilesOf(b.board());
  std::vector<int> index;  // board order of the tiles that are left, in the full list
  for (PairuItem* t : left) index.push_back(int(std::find(tiles.begin(), tiles.end(), t) - tiles.begin()));
  out.warmUs = -1;
  for (size_t i = 0; i < left.size(); ++i)
    for (size_t j = 0; j < left.size(); ++j) {
      if (i == j || left[i]->ID != left[j]->ID) continue;
      const double us = micros([&] { benchmark::DoNotOptimize(left[j]->CanLink(*left[i])); }, 10);
      if (us > out.warmUs) out.warmUs = us, out.first = index[i], out.second = index[j];
    }
  return out;
}

void BM_FirstLinkSearchAfterAJoin(benchmark::State& state) {
  std::vector<JoinThenSearch> cases;
  for (unsigned s = 1; s <= 4; ++s)
    if (auto c = costliestAfterAJoin(midGame(s, s % 2 ? 16 : 40))) cases.push_back(*c);
  if (cases.empty()) return state.SkipWithError("no board with a joinable pair");
  double worst = 0, worstWarm = 0;
  for (auto _ : state) {
    for (const JoinThenSearch& c : cases) {
      double best = 1e300;
      for (int rep = 0; rep < 15; ++rep) {
        Board b({});
        b.deal(c.rows);
        auto tiles = tilesOf(b.board());
        b.tap(*tiles[size_t(c.joinA)]);
        b.tap(*tiles[size_t(c.joinB)]);
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(tiles[size_t(c.second)]->CanLink(*tiles[size_t(c.first)]));
        best = std::min(best, since(t0));
      }
      if (best > worst) worst = best, worstWarm = c.warmUs;
    }
  }
  report(state, worst, 2, worstWarm);
}
BENCHMARK(BM_FirstLinkSearchAfterAJoin)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HintSearch(benchmark::State& state) {
  const bool dead = state.range(0) == 1, gameLog = state.range(1) == 1;
  const Rows rows = dead ? deadBoard(16, 9, 4, 1) : pairFoundLast(1);
  if (rows.empty()) return state.SkipWithError("no board could be built");
  const bench::BitBfs bfs(kindsOf(rows));
  Board b({.gameLog = gameLog});
  b.deal(rows);
  if (!agree(b.board(), bfs)) return state.SkipWithError("the search and the reference disagree");
  // On the dead board, the hint's pass up to where, finding nothing, it would reshuffle.
  auto hint = [&] { dead ? void(b.board().markFirstJoinablePair()) : b.board().CheckHint(); };
  // The game writes what a frame logged at the frame's end.
  auto hintAndFlush = [&] {
    hint();
    engine::LogBuffer::flush();
  };
  for (auto _ : state) hintAndFlush();
  if (!dead && !b.board().hint1) state.SkipWithError("the hint found nothing");
  report(state, micros(hintAndFlush, 50), 20,
         micros([&] { benchmark::DoNotOptimize(bfs.anyJoinable()); }, 50));
}
BENCHMARK(BM_HintSearch)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->ArgNames({"dead", "log"})
    ->Unit(benchmark::kMicrosecond);

void BM_DeadBoardCheck(benchmark::State& state) {
  const int side = int(state.range(0)), perKind = int(state.range(1));
  const int R = side == 9 ? 16 : side, C = side;
  const Rows rows = deadBoard(R, C, perKind, 1);
  if (rows.empty()) return state.SkipWithError("no dead board could be built");
  const bench::BitBfs bfs(kindsOf(rows));
  Board b({.rows = R, .cols = C});
  b.deal(rows);
  if (!agree(b.board(), bfs)) return state.SkipWithError("the search and the reference disagree");
  if (anyTileJoinable(b.board())) return state.SkipWithError("the dead board has a joinable pair");
  for (auto _ : state) benchmark::DoNotOptimize(anyTileJoinable(b.board()));
  const int reps = side == 9 ? 100 : 5;
  const double us = micros([&] { benchmark::DoNotOptimize(anyTileJoinable(b.board())); }, reps);
  const double refUs = micros([&] { benchmark::DoNotOptimize(bfs.anyJoinable()); }, reps);
  // On 40 x 40 only the ratio has a budget.
  report(state, us, side == 9 ? 100 : 0, refUs);
  if (side != 9) state.counters.erase("budget_us");
  state.counters["ratio_budget"] = side == 9 ? 5 : 10;
}
BENCHMARK(BM_DeadBoardCheck)
    ->ArgsProduct({{9, 40}, {2, 4, 8}})
    ->ArgNames({"cols", "per_kind"})
    ->Unit(benchmark::kMicrosecond);

void BM_Reshuffle(benchmark::State& state) {
  const bool worst = state.range(0) == 1;
  // One board lives at a time: the game's singletons name the board of the scene last made.
  const Rows rows = worst ? onePairAmongSingles() : midGame(1, 0);
  Board b({.gameLog = true});
  b.deal(rows);
  std::vector<double> samples;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    b.board().Swap();
    engine::LogBuffer::flush();
    samples.push_back(since(t0));
  }
  for (int k = 0; k < 40; ++k) {
    const auto t0 = Clock::now();
    b.board().Swap();
    engine::LogBuffer::flush();
    samples.push_back(since(t0));
  }
  double sum = 0, most = 0;
  for (double s : samples) sum += s, most = std::max(most, s);
  report(state, sum / double(samples.size()), worst ? 5000 : 500);
  state.counters["max_us"] = most;
  if (!anyTileJoinable(b.board())) state.SkipWithError("the reshuffle left no joinable pair");
}
BENCHMARK(BM_Reshuffle)->Arg(0)->Arg(1)->ArgNames({"one_pair"})->Unit(benchmark::kMicrosecond);

}  // namespace
