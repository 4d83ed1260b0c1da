#include "board/link_search.h"

#include <algorithm>
#include <cmath>

#include "board/link_reach.h"
#include "board/search_code.h"

#if defined(__ELF__)
// The linker names the bounds of a section whose name is a plain identifier.
extern "C" {
extern const char __start_pairu_search[] __attribute__((visibility("hidden")));
extern const char __stop_pairu_search[] __attribute__((visibility("hidden")));
}
#endif

namespace PairuGame {

namespace {

constexpr engine::Vec2 kUp{0, 1}, kDown{0, -1}, kRight{1, 0}, kLeft{-1, 0};
// Float noise in a tile position must not push a run one cell past the ring.
constexpr float kEdgeSlack = 1e-3f;

bool isHorizontal(engine::Vec2 d) { return d.y == 0; }

struct Directions {
  std::array<engine::Vec2, 4> d;
  size_t count;
};

// The player's first directions, by where the selection S lies seen from the searching tile T.
Directions tableOrder(engine::Vec2 s, engine::Vec2 t) {
  const float dx = s.x - t.x, dy = s.y - t.y;
  if (dx > 0 && dy > 0) return {{kRight, kUp, kLeft, kDown}, 4};
  if (dx > 0 && dy < 0) return {{kRight, kDown, kLeft, kUp}, 4};
  if (dx < 0 && dy > 0) return {{kLeft, kUp, kRight, kDown}, 4};
  if (dx < 0 && dy < 0) return {{kLeft, kDown, kRight, kUp}, 4};
  if (dx == 0 && dy > 0) return {{kUp, kRight, kLeft, kDown}, 3};
  if (dx == 0 && dy < 0) return {{kDown, kRight, kLeft, kUp}, 3};
  if (dx > 0) return {{kRight, kUp, kDown, kLeft}, 3};
  if (dx < 0) return {{kLeft, kUp, kDown, kRight}, 3};
  return {{}, 0};
}

Directions firstDirections(engine::Vec2 s, engine::Vec2 t) {
  Directions order = tableOrder(s, t);
  // With S straight along a line, a link starting away from it needs four segments at least
  // (away, across, back past T, onto S's line): only then is that direction tried, last.
  if (kLinkSegments >= 4 && order.count == 3) order.count = 4;
  return order;
}

constexpr engine::Vec2 kHintDirections[] = {kRight, kLeft, kUp, kDown};

/// One search: segment by segment from the searching tile, the scratch rewritten as it goes.
class Walk {
 public:
  Walk(const LinkGrid& grid, int from, const LinkGoal& goal, LinkScratch& scratch)
      : grid_(grid), from_(from), goal_(goal), s_(scratch), kind_(grid.tile(from).kind) {}

  /// Whether the search can run at all: a pitch, and a target for the player's search.
  bool ready() const {
    return grid_.step() > 0 && (!player() || (goal_.tile >= 0 && goal_.tile < grid_.tileCount()));
  }

  /// The first segment, from the tile's centre in `d`.
  PAIRU_SEARCH_CODE std::optional<LinkPath> first(engine::Vec2 d) {
    const engine::Vec2 origin = grid_.tile(from_).centre;
    const auto hit = grid_.cast(origin, d);
    const int n = freeRun(origin, d, hit);
    s_.counts[0] = n;
    if (hit && isTarget(hit->tile)) return found(hit->tile, 1);
    if (kLinkSegments == 1 || n <= 0) return std::nullopt;
    s_.runs[0].clear();
    if (player() && kLinkSegments <= 3) {
      // Both tiles on this segment's line: only the straight link above could join them, as
      // the remaining segments cannot leave the line and come back to it.
      const engine::Vec2 t = target();
      if (isHorizontal(d) ? t.y == origin.y : t.x == origin.x) return std::nullopt;
    }
    fill(s_.runs[0], origin, d, n);
    return turn(2, origin, d);
  }

  /// Segment `level` (2 or more) from each cell of the run of the segment before, nearest first.
  /// Out of line: copied into every call, it made the search's code four times as long.
  [[gnu::noinline]] PAIRU_SEARCH_CODE std::optional<LinkPath> fromRun(int level, engine::Vec2 d) {
    const std::vector<engine::Vec2>& run = s_.runs[size_t(level - 2)];
    for (size_t k = 0; k < run.size(); ++k) {
      const engine::Vec2 q = run[k];
      s_.corners[size_t(level - 2)] = q;
      // The last segment only looks for its target: it counts no run, and the player's
      // search casts only where its one target can be met.
      const bool last = level == kLinkSegments;
      if (last && player() && !grid_.rays().mayMeet(q, d, goal_.tile)) continue;
      const auto hit = grid_.cast(q, d);
      const int n = last ? 0 : freeRun(q, d, hit);
      if (!last) s_.counts[size_t(level - 1)] = n;
      if (hit && isTarget(hit->tile)) return found(hit->tile, level);
      if (last || n < 1) continue;
      fill(s_.runs[size_t(level - 1)], q, d, n);
      if (auto path = turn(level + 1, q, d)) return path;
    }
    return std::nullopt;
  }

 private:
  bool player() const { return goal_.kind == LinkGoal::Kind::Tile; }
  engine::Vec2 target() const { return grid_.tile(goal_.tile).centre; }

  /// The segments after a run from `origin` along `d`: perpendicular to it, both ways when
  /// exploring; toward the target for the last two segments of the player's search, which
  /// must end on the target's row or column.
  PAIRU_SEARCH_CODE std::optional<LinkPath> turn(int level, engine::Vec2 origin, engine::Vec2 d) {
    if (player() && level >= kLinkSegments - 1) {
      const engine::Vec2 t = target();
      const engine::Vec2 toward =
          isHorizontal(d) ? (t.y > origin.y ? kUp : kDown) : (t.x > origin.x ? kRight : kLeft);
      return fromRun(level, toward);
    }
    if (auto path = fromRun(level, isHorizontal(d) ? kUp : kRight)) return path;
    return fromRun(level, isHorizontal(d) ? kDown : kLeft);
  }

  /// The free cells before the tile the ray meets, or counted out to the outermost line
  /// (the ring cell included) when it meets none, at most kMaxRun.
  PAIRU_SEARCH_CODE int freeRun(engine::Vec2 from, engine::Vec2 d, const std::optional<RayHit>& hit) const {
    const float step = grid_.step();
    if (hit) {
      const float cells = std::nearbyint(engine::Vec2::distance(from, hit->centre) / step);
      // A tile can stand only so far away on a board; the bound keeps a broken pitch harmless.
      return int(std::min(cells, 4096.f)) - 1;
    }
    // Counted to the first cell on or past the outermost line ahead: up is toward minPoint
    // (rows count downward), right toward maxPoint.
    const bool along = isHorizontal(d), ahead = along ? d.x > 0 : d.y > 0;
    const float at = along ? from.x : from.y, slack = step * kEdgeSlack;
    const float edge = along ? (ahead ? grid_.maxPoint().x : grid_.minPoint().x)
                             : (ahead ? grid_.minPoint().y : grid_.maxPoint().y);
    int n = 0;
    for (int k = 0; k < kMaxRun; ++k) {
      ++n;
      const float reach = float(k) * step;
      if (ahead ? at + reach >= edge - slack : at - reach <= edge + slack) break;
    }
    return n;
  }

  PAIRU_SEARCH_CODE void fill(std::vector<engine::Vec2>& run, engine::Vec2 from, engine::Vec2 d,
                              int n) const {
    run.clear();
    for (int k = 1; k <= n; ++k) run.push_back(from + d * (float(k) * grid_.step()));
  }

  PAIRU_SEARCH_CODE bool isTarget(int met) {
    if (met == from_) return false;
    const bool sameKind = grid_.tile(met).kind == kind_;
    switch (goal_.kind) {
      case LinkGoal::Kind::Tile: return sameKind && met == goal_.tile;
      case LinkGoal::Kind::SameKind: return sameKind;
      case LinkGoal::Kind::AnyKind: return true;
      case LinkGoal::Kind::EveryOfKind:
        if (sameKind) record(met);
        return false;
    }
    return false;
  }

  /// Out of line, as the player's search never records.
  [[gnu::noinline]] void record(int met) const {
    if (goal_.met && std::find(goal_.met->begin(), goal_.met->end(), met) == goal_.met->end())
      goal_.met->push_back(met);
  }

  PAIRU_SEARCH_CODE LinkPath found(int met, int segments) const {
    LinkPath path;
    path.from = from_;
    path.to = met;
    path.segments = segments;
    for (int k = 0; k + 1 < segments; ++k) path.corners[size_t(k)] = s_.corners[size_t(k)];
    return path;
  }

  const LinkGrid& grid_;
  const int from_;
  const LinkGoal& goal_;
  LinkScratch& s_;
  const int kind_;
};

bool valid(const LinkGrid& grid, int tile) { return tile >= 0 && tile < grid.tileCount(); }

std::optional<LinkPath> exploreAll(Walk& walk) {
  for (engine::Vec2 d : kHintDirections)
    if (auto path = walk.first(d)) return path;
  return std::nullopt;
}

}  // namespace

void prefetchSearchCode() {
#if defined(__ELF__)
  for (const char* line = __start_pairu_search; line < __stop_pairu_search; line += 64)
    __builtin_prefetch(line);
#endif
}

PAIRU_SEARCH_CODE std::optional<LinkPath> LinkSearch::player(const LinkGrid& grid, int from, int to,
                                                             LinkScratch& scratch) {
  if (!valid(grid, from) || !valid(grid, to) || from == to) return std::nullopt;
  const LinkGoal goal{LinkGoal::Kind::Tile, to};
  Walk walk(grid, from, goal, scratch);
  if (!walk.ready()) return std::nullopt;
  // The scan from the selection can only say where no link exists; there the search need not look.
  std::optional<LinkReach> reach;
  auto cell = grid.rays().cellOf(from);
  if (cell && grid.blocks(to) && LinkReach::applies(grid)) {
    reach.emplace(grid);
    if (!reach->meetsTile(to, from, kLinkSegments)) return std::nullopt;
  }
  const Directions order = firstDirections(grid.tile(to).centre, grid.tile(from).centre);
  for (size_t k = 0; k < order.count; ++k) {
    if (reach && !reach->crossesFirstRun(cell->first, cell->second, order.d[k])) continue;
    if (auto path = walk.first(order.d[k])) return path;
  }
  return std::nullopt;
}

std::optional<LinkPath> LinkSearch::explore(const LinkGrid& grid, int from, const LinkGoal& goal,
                                            LinkScratch& scratch) {
  if (!valid(grid, from)) return std::nullopt;
  Walk walk(grid, from, goal, scratch);
  if (!walk.ready()) return std::nullopt;
  const bool ofKind = goal.kind == LinkGoal::Kind::SameKind || goal.kind == LinkGoal::Kind::EveryOfKind;
  if (ofKind && grid.blocks(from) && LinkReach::applies(grid) &&
      !LinkReach(grid).meetsKind(from, kLinkSegments))
    return std::nullopt;
  return exploreAll(walk);
}

std::optional<LinkPath> LinkSearch::segment(const LinkGrid& grid, int from, const LinkGoal& goal, int level,
                                            engine::Vec2 direction, LinkScratch& scratch) {
  if (!valid(grid, from) || level < 1 || level > kLinkSegments) return std::nullopt;
  Walk walk(grid, from, goal, scratch);
  if (!walk.ready()) return std::nullopt;
  return level == 1 ? walk.first(direction) : walk.fromRun(level, direction);
}

bool LinkSearch::hasPartner(const LinkGrid& grid, int from, LinkScratch& scratch) {
  if (!valid(grid, from)) return false;
  if (grid.blocks(from) && LinkReach::applies(grid)) {
    if (!LinkReach(grid).meetsKind(from, kLinkSegments)) return false;
    if (LinkReach::exact(grid)) return true;
  }
  const LinkGoal goal{LinkGoal::Kind::SameKind};
  Walk walk(grid, from, goal, scratch);
  return walk.ready() && exploreAll(walk).has_value();
}

}  // namespace PairuGame
