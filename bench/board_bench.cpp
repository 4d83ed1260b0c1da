// The board's searches on seeded 9 x 16 boards (full deals, boards from the middle of a
// seeded game, and full boards without a joinable pair), each figure beside a minimal
// reference: a breadth-first search over a plain grid that only answers "joinable or not"
// (LinkGrid). Before timing, every board is checked: the tiles' own search and the
// reference must agree on every tile and every pair. Counters: `us` (this code), `ref_us`
// (the reference), `ratio` (us / ref_us) and `budget_us`.
#include <benchmark/benchmark.h>

#include <optional>
#include <sstream>

#include "bench/bench_report.h"
#include "board/board_prefabs.h"
#include "board/board_text.h"
#include "board/handle_gameplay.h"
#include "board/link_grid.h"
#include "board/pairu_item.h"
#include "game/game_manager.h"
#include "platform/headless/headless_host.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/rect_transform.h"
#include "screens/ui_factory.h"
#include "tools/autoplay_bot.h"
#include "tools/qa_driver.h"

namespace {

using namespace PairuGame;
using Rows = std::vector<std::string>;

constexpr engine::Vec2 kUp{0, 1}, kDown{0, -1}, kRight{1, 0}, kLeft{-1, 0};

std::vector<std::string> pool() {
  std::vector<std::string> p;
  for (int k = 0; k < 48; ++k) p.push_back((k < 10 ? "tile_0" : "tile_") + std::to_string(k));
  return p;
}

/// A 9 x 16 board in play, without gravity, its log silenced.
class Board {
 public:
  explicit Board(unsigned seed) {
    engine::Random::seed(seed);
    e_.addScene("Bench", [this](engine::Engine& en) {
      ui::makeCamera(en, engine::Color::black());
      engine::Object& canvas = ui::makeCanvas(en);
      en.createObject("GameManager").addComponent<GameManager>();
      engine::Object& lvl = en.createObject("Level", &canvas);
      lvl.addComponent<engine::RectTransform>().stretch();
      LevelTemplate t;
      t.matrixSize = MatrixSize::Large;
      t.maxTypeOfItems = 36;
      t._ArcadeGravityDirection = ArcadeGravityDirection::None;
      t.isAutoSearch = false;
      t.timer = 1e6f;
      setupLevelTemplate(lvl, t, pool());
      lvl.setActive(false);
      level_ = &lvl;
    });
    e_.loadSceneNow("Bench");
    level_->setActive(true);
    e_.runFrame(0);
    host_.advance(8);
    GameManager::Instance->StartGame();
    host_.advance(0.1);
  }
  ~Board() { engine::Log::removeSink(sink_); }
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

 private:
  int sink_ = engine::Log::addSink([](bool, const std::string&) {});
  engine::HeadlessHost host_;
  engine::Engine& e_ = host_.engine();
  engine::Object* level_ = nullptr;
};

// ---- the boards -------------------------------------------------------------------------

Rows fullDeal(unsigned seed) { return Board(seed).cells(); }

/// The board after `pairs` joins of a seeded game played by the bot.
Rows midGame(unsigned seed, int pairs) {
  Board b(seed);
  AutoplayBot bot;
  for (int moves = 0; moves<4 * pairs&& int(b.board().pairuItems.size())> 144 - 2 * pairs; ++moves) {
    if (bot.step() == AutoplayBot::Move::Finished) break;
    b.advance(0.5);
  }
  return b.cells();
}

/// A full board on which no pair can be joined: the border holds kinds whose partners stand
/// inside, and no two tiles of a kind are neighbours.
Rows deadBoard(unsigned seed) {
  constexpr int R = 16, C = 9;
  engine::Random::seed(seed);
  for (int attempt = 0; attempt < 10000; ++attempt) {
    std::vector<std::pair<int, int>> border, inside;
    for (int r = 0; r < R; ++r)
      for (int c = 0; c < C; ++c)
        (r == 0 || c == 0 || r == R - 1 || c == C - 1 ? border : inside).push_back({r, c});
    std::vector<std::vector<int>> kind(R, std::vector<int>(C, -1));
    for (size_t k = inside.size(); k > 1; --k)
      std::swap(inside[k - 1], inside[size_t(engine::Random::range(0, int(k)))]);
    int next = 0;
    size_t in = 0;
    for (auto [r, c] : border) kind[r][c] = next, kind[inside[in].first][inside[in].second] = next++, ++in;
    for (; in + 1 < inside.size(); in += 2) {
      kind[inside[in].first][inside[in].second] = next % 72;
      kind[inside[in + 1].first][inside[in + 1].second] = next++ % 72;
    }
    LinkGrid grid(R, C);
    for (int r = 0; r < R; ++r)
      for (int c = 0; c < C; ++c) grid.set(r, c, {kind[r][c]});
    if (grid.anyJoinable()) continue;
    Rows rows;
    for (int r = 0; r < R; ++r) {
      std::string row;
      for (int c = 0; c < C; ++c) row += (c ? " " : "") + std::to_string(kind[r][c]);
      rows.push_back(row);
    }
    return rows;
  }
  return {};
}

struct Boards {
  std::vector<Rows> full, mid, dead;
};

const Boards& boards() {
  static const Boards b = [] {
    Boards out;
    for (unsigned s = 1; s <= 4; ++s) out.full.push_back(fullDeal(s));
    for (unsigned s = 1; s <= 4; ++s) out.mid.push_back(midGame(s, s % 2 ? 24 : 48));
    for (unsigned s = 1; s <= 4; ++s) out.dead.push_back(deadBoard(s));
    return out;
  }();
  return b;
}

// ---- helpers ------------------------------------------------------------------------------

using bench::bestMicros;

/// The columns every board figure prints: this code's figure, its budget and the reference's.
void report(benchmark::State& state, double us, double refUs, double budgetUs) {
  bench::report(state, us, budgetUs, refUs);
}

std::vector<PairuItem*> tilesOf(HandleGameplay& board) {
  std::vector<PairuItem*> out;
  for (auto& ref : board.pairuItems) out.push_back(ref.get());
  return out;
}

/// The tiles' partner tests agree with the reference on every tile.
bool agree(HandleGameplay& board) {
  const LinkGrid grid = LinkGrid::fromBoard(board);
  for (PairuItem* t : tilesOf(board)) {
    auto [r, c] = board.cellOf(t->centre());
    if (t->CheckHint(false) != grid.hasPartner(r, c)) return false;
  }
  return true;
}

/// The player's search from `second` toward the selection `first`, as a tap runs it, without
/// joining anything (CanLink).
bool playerSearch(PairuItem& first, PairuItem& second) { return second.CanLink(first); }

// ---- the benchmarks -----------------------------------------------------------------------

void BM_PlayerLinkSearchWorstCase(benchmark::State& state) {
  // The costliest pair of one kind on all boards, joinable or not.
  double worst = -1, worstRef = 0;
  std::pair<int, int> worstPair;
  const Rows* worstRows = nullptr;
  for (const auto* set : {&boards().full, &boards().mid})
    for (const Rows& rows : *set) {
      Board b(1);
      b.deal(rows);
      if (!agree(b.board())) return state.SkipWithError("the search and the reference disagree");
      const LinkGrid grid = LinkGrid::fromBoard(b.board());
      auto tiles = tilesOf(b.board());
      for (size_t i = 0; i < tiles.size(); ++i)
        for (size_t j = 0; j < tiles.size(); ++j) {
          if (i == j || tiles[i]->ID != tiles[j]->ID) continue;
          auto [r1, c1] = b.board().cellOf(tiles[i]->centre());
          auto [r2, c2] = b.board().cellOf(tiles[j]->centre());
          const bool ref = grid.joinable(r1, c1, r2, c2);
          if (playerSearch(*tiles[i], *tiles[j]) != ref)
            return state.SkipWithError("a pair the two judge apart");
          const double us = bestMicros([&] { playerSearch(*tiles[i], *tiles[j]); }, 20);
          if (us > worst) {
            worst = us;
            worstPair = {int(i), int(j)};
            worstRows = &rows;
            worstRef = bestMicros([&] { benchmark::DoNotOptimize(grid.joinable(r1, c1, r2, c2)); }, 200);
          }
        }
    }
  Board b(1);
  b.deal(*worstRows);
  auto tiles = tilesOf(b.board());
  PairuItem& first = *tiles[size_t(worstPair.first)];
  PairuItem& second = *tiles[size_t(worstPair.second)];
  for (auto _ : state) benchmark::DoNotOptimize(playerSearch(first, second));
  report(state, bestMicros([&] { playerSearch(first, second); }, 2000), worstRef, 2);
}
BENCHMARK(BM_PlayerLinkSearchWorstCase)->Unit(benchmark::kMicrosecond);

void BM_HintSearch(benchmark::State& state) {
  // The board's own CheckHint, on the board of the set where it works longest. One board
  // lives at a time: the game's singletons name the board of the scene last made.
  const auto& set = state.range(0) == 0 ? boards().full : boards().mid;
  const Rows* worst = nullptr;
  double worstUs = -1;
  for (const Rows& rows : set) {
    Board b(1);
    b.deal(rows);
    if (!agree(b.board())) return state.SkipWithError("the search and the reference disagree");
    if (!LinkGrid::fromBoard(b.board()).anyJoinable()) continue;  // a hint there would reshuffle
    const double us = bestMicros([&] { b.board().CheckHint(); }, 50);
    if (us > worstUs) worstUs = us, worst = &rows;
  }
  if (!worst) return state.SkipWithError("no board with a joinable pair");
  Board b(1);
  b.deal(*worst);
  const LinkGrid grid = LinkGrid::fromBoard(b.board());
  for (auto _ : state) b.board().CheckHint();
  report(state, bestMicros([&] { b.board().CheckHint(); }, 500),
         bestMicros([&] { benchmark::DoNotOptimize(grid.anyJoinable()); }, 500), 20);
}
BENCHMARK(BM_HintSearch)->Arg(0)->Arg(1)->ArgNames({"midgame"})->Unit(benchmark::kMicrosecond);

/// Every tile's partner test, as the check after a join runs it.
bool anyTileJoinable(HandleGameplay& board) {
  for (auto& ref : board.pairuItems)
    if (ref->CheckHint(false)) return true;
  return false;
}

void BM_DeadBoardCheck(benchmark::State& state) {
  const Rows* worst = nullptr;
  double worstUs = -1;
  for (const Rows& rows : boards().dead) {
    if (rows.empty()) return state.SkipWithError("no dead board could be built");
    Board b(1);
    b.deal(rows);
    if (!agree(b.board())) return state.SkipWithError("the search and the reference disagree");
    if (anyTileJoinable(b.board())) return state.SkipWithError("the dead board has a joinable pair");
    const double us = bestMicros([&] { benchmark::DoNotOptimize(anyTileJoinable(b.board())); }, 100);
    if (us > worstUs) worstUs = us, worst = &rows;
  }
  Board b(1);
  b.deal(*worst);
  const LinkGrid grid = LinkGrid::fromBoard(b.board());
  for (auto _ : state) benchmark::DoNotOptimize(anyTileJoinable(b.board()));
  report(state, bestMicros([&] { benchmark::DoNotOptimize(anyTileJoinable(b.board())); }, 200),
         bestMicros([&] { benchmark::DoNotOptimize(grid.anyJoinable()); }, 200), 100);
}
BENCHMARK(BM_DeadBoardCheck)->Unit(benchmark::kMicrosecond);

/// The reference reshuffle: kinds dealt at random over the same cells until a pair joins.
void referenceReshuffle(LinkGrid& grid) {
  std::vector<std::pair<int, int>> cells;
  std::vector<LinkGrid::Cell> entries;
  for (int r = 0; r < grid.rows(); ++r)
    for (int c = 0; c < grid.cols(); ++c)
      if (grid.at(r, c).kind >= 0) cells.push_back({r, c}), entries.push_back(grid.at(r, c));
  for (int pass = 0; pass < 100; ++pass) {
    for (size_t k = entries.size(); k > 1; --k)
      std::swap(entries[k - 1], entries[size_t(engine::Random::range(0, int(k)))]);
    for (size_t k = 0; k < cells.size(); ++k) grid.set(cells[k].first, cells[k].second, entries[k]);
    if (grid.anyJoinable()) return;
  }
}

void BM_ReshuffleFullBoard(benchmark::State& state) {
  Board b(1);
  b.deal(boards().full[0]);
  LinkGrid grid = LinkGrid::fromBoard(b.board());
  for (auto _ : state) b.board().Swap();
  report(state, bestMicros([&] { b.board().Swap(); }, 200),
         bestMicros([&] { referenceReshuffle(grid); }, 200), 200);
  if (!agree(b.board())) state.SkipWithError("the search and the reference disagree after reshuffling");
}
BENCHMARK(BM_ReshuffleFullBoard)->Unit(benchmark::kMicrosecond);

// The bot plays a whole 144-tile level through the QA driver: scene load, deal, show-up and
// every join, in CPU time. Its budget is 0.5 s; `ratio` here is to that budget.
void BM_BotPlaysALargeLevelThroughTheQaDriver(benchmark::State& state) {
  const std::string script =
      "seed 3\ntemplate matrixSize=Large _ArcadeGravityDirection=None\nmode ClassicEasy\nscene "
      "PlayP\nautoplay\ndump\n";
  std::string last;
  for (auto _ : state) {
    std::istringstream in(script);
    std::ostringstream out, err;
    QaOptions options;
    if (runQaScript(in, options, out, err) != 0) return state.SkipWithError(err.str().c_str());
    last = out.str();
  }
  if (last.find("\"state\":\"GameSuccess\"") == std::string::npos)
    state.SkipWithError("the bot did not finish");
  state.counters["budget_s"] = 0.5;
}
BENCHMARK(BM_BotPlaysALargeLevelThroughTheQaDriver)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
