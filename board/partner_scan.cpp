#include "board/partner_scan.h"

#include <optional>

#include "board/link_reach.h"
#include "board/link_search.h"

namespace PairuGame {

namespace {

/// A tile whose four neighbours are all tiles can only be linked to one of them, by one
/// segment: whether one of them is of `kind`. Nothing when a neighbour's cell is free or on
/// the ring (which is always free).
std::optional<bool> enclosedPartner(const LinkGrid& grid, int r, int c, int kind) {
  const CellFrame& f = *grid.frame();
  if (r == 0 || c == 0 || r == f.rows - 1 || c == f.cols - 1) return std::nullopt;
  bool same = false;
  for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
    const int t = grid.tileAt(r + dr, c + dc);
    if (t < 0) return std::nullopt;
    same |= grid.tile(t).kind == kind;
  }
  return same;
}

}  // namespace

void PartnerScan::start(const LinkGrid& grid) {
  grid_ = &grid;
  exact_ = LinkReach::exact(grid);
  answer_.assign(size_t(grid.tileCount()), -1);
  kinds_.clear();
  masks_.clear();
  if (!exact_) return;
  const CellFrame& f = *grid.frame();
  rowLanes_ = f.rows + 2;
  colLanes_ = f.cols + 2;
  const size_t perKind = size_t(rowLanes_ + colLanes_);
  slot_.clear();
  for (int r = 0; r < f.rows; ++r)
    for (int c = 0; c < f.cols; ++c) {
      const int t = grid.tileAt(r, c);
      if (t < 0) continue;
      const int kind = grid.tile(t).kind;
      if (kind < 0 || kind > kMaxKind) {
        exact_ = false;  // unusual kinds: every tile's own search answers
        return;
      }
      if (size_t(kind) >= slot_.size()) slot_.resize(size_t(kind) + 1, -1);
      int& slot = slot_[size_t(kind)];
      if (slot < 0) {
        slot = int(kinds_.size());
        kinds_.emplace_back();
        masks_.resize(masks_.size() + perKind, 0);
      }
      ++kinds_[size_t(slot)].count;
      uint64_t* rows = &masks_[size_t(slot) * perKind];
      rows[r + 1] |= uint64_t(1) << (c + 1);
      rows[rowLanes_ + c + 1] |= uint64_t(1) << (r + 1);
    }
  // The cells as lists too, grouped by kind: each kind's place, then its cells (counted again).
  firstCell_.assign(kinds_.size() + 1, 0);
  for (size_t k = 0; k < kinds_.size(); ++k) {
    firstCell_[k + 1] = firstCell_[k] + kinds_[k].count;
    kinds_[k].count = 0;
  }
  cells_.resize(size_t(firstCell_.back()));
  for (int r = 0; r < f.rows; ++r)
    for (int c = 0; c < f.cols; ++c)
      if (const int t = grid.tileAt(r, c); t >= 0) {
        const size_t slot = size_t(slot_[size_t(grid.tile(t).kind)]);
        cells_[size_t(firstCell_[slot] + kinds_[slot].count++)] = {r, c};
      }
}

bool PartnerScan::mayHavePartner(int i) {
  if (!grid_ || !exact_ || i < 0 || size_t(i) >= answer_.size()) return true;
  if (answer_[size_t(i)] >= 0) return answer_[size_t(i)] != 0;
  const LinkGrid& grid = *grid_;
  const auto cell = grid.rays().cellOf(i);
  // A tile off its cell is left to its own search.
  if (!cell || grid.tileAt(cell->first, cell->second) != i) return true;
  const int slot = slot_[size_t(grid.tile(i).kind)];
  Kind& k = kinds_[size_t(slot)];
  bool may = false;
  // A partner of this tile would have this tile for its partner.
  if (k.noPartner < k.count - 1) {
    if (auto enclosed = enclosedPartner(grid, cell->first, cell->second, grid.tile(i).kind)) {
      may = *enclosed;
    } else {
      const uint64_t* rows = &masks_[size_t(slot) * size_t(rowLanes_ + colLanes_)];
      const std::span<const std::pair<int, int>> cells(cells_.data() + firstCell_[size_t(slot)],
                                                       size_t(k.count));
      may = LinkReach(grid).meetsCells(i, kLinkSegments, rows, rows + rowLanes_, cells);
    }
  }
  if (!may) ++k.noPartner;
  answer_[size_t(i)] = may ? 1 : 0;
  return may;
}

}  // namespace PairuGame
