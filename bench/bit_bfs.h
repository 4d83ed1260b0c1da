#pragma once
// The yardstick of the board benchmarks: a plain, careful breadth-first search for links of
// at most three straight segments, written the way one would write it without the game:
// one 64-bit word per row and per column of the board with its ring of free cells, a level
// of the search as a fill along rows or columns, no allocation per question. It answers only
// "can this tile be linked with another of its kind" (boards up to 62 x 62).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

class BitBfs {
 public:
  /// `kinds[r][c]`: the kind on each cell of the board, -1 for a free cell.
  explicit BitBfs(const std::vector<std::vector<int>>& kinds);

  bool hasPartner(int r, int c) const;
  /// Asks every tile in cell order, as the game's dead-board check does.
  bool anyJoinable() const;

 private:
  static constexpr int kSegments = 3;
  struct Lines {
    uint64_t row[64];  ///< bit c of row r: cell (r - 1, c - 1)
    uint64_t col[64];  ///< bit r of column c
  };
  static_assert(kSegments >= 1);
  /// The cells a ray meets from every seed of `seeds` along a line whose free cells are
  /// `open`, both ways: the free ones into `cells`, the first blocked one into `stops`.
  static void spread(uint64_t seeds, uint64_t open, uint64_t& cells, uint64_t& stops);
  bool metKind(int lane, uint64_t stops, bool alongRow, int kind, int self) const;

  int h_ = 0, w_ = 0;  ///< rows and columns with the ring
  std::vector<int> kind_;
  Lines open_{};
};

inline BitBfs::BitBfs(const std::vector<std::vector<int>>& kinds) {
  h_ = int(kinds.size()) + 2;
  w_ = (kinds.empty() ? 0 : int(kinds[0].size())) + 2;
  kind_.assign(size_t(h_ * w_), -1);
  for (int r = 0; r < h_; ++r)
    for (int c = 0; c < w_; ++c) {
      const bool inside = r > 0 && c > 0 && r < h_ - 1 && c < w_ - 1;
      const int k = inside ? kinds[size_t(r - 1)][size_t(c - 1)] : -1;
      kind_[size_t(r * w_ + c)] = k;
      if (k < 0) {
        open_.row[r] |= uint64_t(1) << c;
        open_.col[c] |= uint64_t(1) << r;
      }
    }
}

inline void BitBfs::spread(uint64_t seeds, uint64_t open, uint64_t& cells, uint64_t& stops) {
  // Toward higher bits: adding the free cells just past each seed to the free mask carries
  // through each run of free cells from its lowest seed to one past its end.
  const uint64_t up = seeds << 1, upOpen = up & open;
  const uint64_t reachUp = ((open + upOpen) ^ open) | up;
  // Toward lower bits: an occluded fill, doubling the reach at each step.
  const uint64_t down = seeds >> 1;
  uint64_t g = down & open, p = open;
  for (int s = 1; s < 64; s *= 2) {
    g |= p & (g >> s);
    p &= p >> s;
  }
  const uint64_t reachDown = g | ((g >> 1) & ~open) | (down & ~open);
  cells = (reachUp | reachDown) & open;
  stops = (reachUp | reachDown) & ~open;
}

inline bool BitBfs::metKind(int lane, uint64_t stops, bool alongRow, int kind, int self) const {
  for (; stops; stops &= stops - 1) {
    const int at = __builtin_ctzll(stops);
    const int cell = alongRow ? lane * w_ + at : at * w_ + lane;
    if (at < (alongRow ? w_ : h_) && cell != self && kind_[size_t(cell)] == kind) return true;
  }
  return false;
}

inline bool BitBfs::hasPartner(int r, int c) const {
  const int self = (r + 1) * w_ + (c + 1), kind = kind_[size_t(self)];
  if (kind < 0) return false;
  // Two sets of seeds, this level's and the next's, each cleared only over the lanes in use.
  Lines sets[2];
  Lines* seeds = &sets[0];
  Lines* next = &sets[1];
  std::fill_n(seeds->row, h_, 0);
  std::fill_n(seeds->col, w_, 0);
  seeds->row[r + 1] = uint64_t(1) << (c + 1);
  seeds->col[c + 1] = uint64_t(1) << (r + 1);
  for (int level = 1; level <= kSegments; ++level) {
    const bool last = level == kSegments;
    if (!last) {
      std::fill_n(next->row, h_, 0);
      std::fill_n(next->col, w_, 0);
    }
    bool any = false;
    // Spreads every seeded lane of one kind (rows or columns); true when a partner is met.
    auto spreadLanes = [&](bool alongRow) {
      for (int lane = 0; lane < (alongRow ? h_ : w_); ++lane) {
        const uint64_t seed = (alongRow ? seeds->row : seeds->col)[lane];
        if (!seed) continue;
        uint64_t cells, stops;
        spread(seed, (alongRow ? open_.row : open_.col)[lane], cells, stops);
        if (metKind(lane, stops, alongRow, kind, self)) return true;
        // A cell reached along a row is a seed of the next level's columns, and the other way.
        if (last) continue;
        any |= cells != 0;
        for (uint64_t b = cells; b; b &= b - 1)
          (alongRow ? next->col : next->row)[__builtin_ctzll(b)] |= uint64_t(1) << lane;
      }
      return false;
    };
    if (spreadLanes(true) || spreadLanes(false)) return true;
    if (!any) return false;
    std::swap(seeds, next);
  }
  return false;
}

inline bool BitBfs::anyJoinable() const {
  for (int r = 0; r + 2 < h_; ++r)
    for (int c = 0; c + 2 < w_; ++c)
      if (hasPartner(r, c)) return true;
  return false;
}

}  // namespace bench
