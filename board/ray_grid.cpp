#include "board/ray_grid.h"

#include <algorithm>
#include <cmath>

#include "board/search_code.h"
#include "platform/box_collider.h"

namespace PairuGame {

namespace {

// How far (in pitches) a tile or an origin may stray from a cell centre or a lane and still
// count as standing on it. Colliders are about 0.9 of a cell, so a margin this small cannot
// change which boxes a ray along a lane crosses.
constexpr float kOnCell = 1e-3f;

std::optional<float> hitDistance(engine::Vec2 origin, engine::Vec2 unit, const engine::Rect& box) {
  if (box.contains(origin)) return std::nullopt;  // the ray starts inside: never reported
  return engine::rayEntry(origin, unit, box);
}

bool nearLane(float f, long& lane) {
  // floor(f + 0.5) rounds like lround for every value a board can produce, without a call.
  const float rounded = std::floor(f + 0.5f);
  if (!(std::abs(f - rounded) <= kOnCell) || std::abs(rounded) > 1e6f) return false;
  lane = long(rounded);
  return true;
}

}  // namespace

void RayGrid::Nearest::offer(int candidate, float distance) {
  // The physics query keeps the earliest-registered of equally near colliders: the tiles'
  // colliders were registered in the order the board made them, which is their number.
  if (tile < 0 || distance < t || (distance == t && candidate < tile)) {
    tile = candidate;
    t = distance;
  }
}

void RayGrid::reset(const std::optional<CellFrame>& frame, int tiles) {
  frame_ = frame;
  if (frame_ && !(frame_->pitch > 0 && frame_->rows > 0 && frame_->cols > 0)) frame_.reset();
  inversePitch_ = frame_ ? 1 / frame_->pitch : 0;
  tiles_.assign(size_t(std::max(tiles, 0)), {});
  aside_.clear();
  const int R = frame_ ? frame_->rows : 0, C = frame_ ? frame_->cols : 0;
  cells_.assign(size_t(R) * size_t(C), -1);
  rowWords_ = (C + 2 + 63) / 64;
  colWords_ = (R + 2 + 63) / 64;
  rowBits_.assign(size_t(R) * size_t(rowWords_), 0);
  colBits_.assign(size_t(C) * size_t(colWords_), 0);
}

std::optional<int> RayGrid::cellFor(const engine::Rect& b) const {
  if (!frame_) return std::nullopt;
  const CellFrame& f = *frame_;
  const engine::Vec2 c = b.center();
  long col = 0, row = 0;
  if (!nearLane((c.x - f.origin.x) * inversePitch_, col) ||
      !nearLane((f.origin.y - c.y) * inversePitch_, row))
    return std::nullopt;
  if (row < 0 || row >= f.rows || col < 0 || col >= f.cols) return std::nullopt;
  // A box must cover its own lane and stay clear of the next one, whatever the origin's slack.
  for (float half : {b.w / 2 * inversePitch_, b.h / 2 * inversePitch_})
    if (half < 4 * kOnCell || half > 1 - 4 * kOnCell) return std::nullopt;
  const int cell = int(row) * f.cols + int(col);
  return cells_[size_t(cell)] < 0 ? std::optional<int>(cell) : std::nullopt;
}

void RayGrid::setBit(int r, int c, bool on) {
  auto flip = [on](uint64_t& word, int bit) {
    const uint64_t mask = uint64_t(1) << (bit % 64);
    word = on ? word | mask : word & ~mask;
  };
  flip(rowBits_[size_t(r) * size_t(rowWords_) + size_t((c + 1) / 64)], c + 1);
  flip(colBits_[size_t(c) * size_t(colWords_) + size_t((r + 1) / 64)], r + 1);
}

void RayGrid::put(int tile, engine::Vec2 centre, const engine::Rect& box) {
  if (tile < 0 || size_t(tile) >= tiles_.size()) return;
  take(tile);
  Held& h = tiles_[size_t(tile)];
  h.held = true;
  h.centre = centre;
  h.box = box;
  if (auto cell = cellFor(box)) {
    h.cell = *cell;
    cells_[size_t(*cell)] = tile;
    setBit(*cell / frame_->cols, *cell % frame_->cols, true);
  } else {
    h.aside = int(aside_.size());
    aside_.push_back(tile);
  }
}

void RayGrid::take(int tile) {
  if (!holds(tile)) return;
  Held& h = tiles_[size_t(tile)];
  if (h.cell >= 0) {
    cells_[size_t(h.cell)] = -1;
    setBit(h.cell / frame_->cols, h.cell % frame_->cols, false);
  } else if (h.aside >= 0) {
    const int last = aside_.back();
    aside_[size_t(h.aside)] = last;
    tiles_[size_t(last)].aside = h.aside;
    aside_.pop_back();
  }
  h = {};
}

PAIRU_SEARCH_CODE int RayGrid::nextInLane(bool row, int lane, int from, int step) const {
  const int length = row ? frame_->cols : frame_->rows;
  const int words = row ? rowWords_ : colWords_;
  const uint64_t* bits = (row ? rowBits_ : colBits_).data() + size_t(lane) * size_t(words);
  // Bit k + 1 is cell k; the ring's bits (0 and length + 1) are never set.
  int bit = std::clamp(from, -1, length) + 1;
  if (step > 0) {
    for (int w = bit / 64; w < words; ++w) {
      uint64_t word = bits[w];
      if (w == bit / 64) word &= ~uint64_t(0) << (bit % 64);
      if (word) return w * 64 + __builtin_ctzll(word) - 1;
    }
  } else {
    for (int w = bit / 64; w >= 0; --w) {
      uint64_t word = bits[w];
      if (w == bit / 64 && bit % 64 != 63) word &= (uint64_t(1) << (bit % 64 + 1)) - 1;
      if (word) return w * 64 + 63 - __builtin_clzll(word) - 1;
    }
  }
  return -1;
}

void RayGrid::walkLane(engine::Vec2 origin, engine::Vec2 dir, bool row, int lane, float along,
                       Nearest& best) const {
  if (lane < 0 || lane >= (row ? frame_->rows : frame_->cols)) return;  // a ring lane holds no tile
  const int step = (row ? dir.x : -dir.y) > 0 ? 1 : -1;
  // The cell behind the origin's is the first whose box could lie ahead of it. An origin far
  // off the board sees its lanes as from just outside them.
  along = std::clamp(along, -2.f, float(row ? frame_->cols : frame_->rows) + 1);
  int k = step > 0 ? int(std::floor(along)) - 1 : int(std::ceil(along)) + 1;
  for (k = nextInLane(row, lane, k, step); k >= 0; k = nextInLane(row, lane, k + step, step)) {
    const int tile = row ? at(lane, k) : at(k, lane);
    // Along a lane boxes are met in cell order: the first one hit is the lane's nearest.
    if (auto t = hitDistance(origin, dir, tiles_[size_t(tile)].box)) return best.offer(tile, *t);
  }
}

void RayGrid::testAside(engine::Vec2 origin, engine::Vec2 dir, Nearest& best) const {
  for (int tile : aside_)
    if (auto t = hitDistance(origin, dir, tiles_[size_t(tile)].box)) best.offer(tile, *t);
}

PAIRU_SEARCH_CODE std::optional<RayHit> RayGrid::cast(engine::Vec2 origin, engine::Vec2 direction) const {
  const float len = direction.length();
  if (len == 0) return std::nullopt;
  const engine::Vec2 dir = direction * (1 / len);
  if (frame_ && aside_.empty() && (dir.x == 0 || dir.y == 0)) {
    const bool row = dir.y == 0;
    const auto [across, along] = acrossAndAlong(origin, row);
    long lane = 0, at = 0;
    if (nearLane(across, lane) && nearLane(along, at) && std::abs(at) <= 1 << 24) {
      // From a cell centre (the searches' only origins) the bit rows answer at once: a box
      // contains the centre of its own cell only, and covers its own lane only.
      if (lane < 0 || lane >= (row ? frame_->rows : frame_->cols)) return std::nullopt;
      const int step = (row ? dir.x : -dir.y) > 0 ? 1 : -1;
      const int k = nextInLane(row, int(lane), int(at) + step, step);
      if (k < 0) return std::nullopt;
      const int tile = row ? this->at(int(lane), k) : this->at(k, int(lane));
      return RayHit{tile, tiles_[size_t(tile)].centre};
    }
  }
  return castAcross(origin, dir);
}

std::optional<RayHit> RayGrid::castAcross(engine::Vec2 origin, engine::Vec2 dir) const {
  Nearest best;
  if (frame_ && (dir.x == 0 || dir.y == 0)) {
    const bool row = dir.y == 0;
    const auto [across, along] = acrossAndAlong(origin, row);
    long lane = 0;
    if (nearLane(across, lane)) {
      walkLane(origin, dir, row, int(lane), along, best);
    } else if (std::abs(across) <= float(1 << 24)) {
      // Between two lanes a box of either may cover the origin's line.
      const int below = int(std::floor(across));
      walkLane(origin, dir, row, below, along, best);
      walkLane(origin, dir, row, below + 1, along, best);
    }
  } else {
    // A slanted ray, or no cells yet: every box is tested.
    for (size_t tile = 0; tile < tiles_.size(); ++tile)
      if (tiles_[tile].held && tiles_[tile].cell >= 0)
        if (auto t = hitDistance(origin, dir, tiles_[tile].box)) best.offer(int(tile), *t);
  }
  testAside(origin, dir, best);
  if (best.tile < 0) return std::nullopt;
  return RayHit{best.tile, tiles_[size_t(best.tile)].centre};
}

PAIRU_SEARCH_CODE bool RayGrid::mayMeet(engine::Vec2 origin, engine::Vec2 direction, int tile) const {
  if (!holds(tile)) return false;
  const int cell = tiles_[size_t(tile)].cell;
  if (!frame_ || cell < 0 || (direction.x != 0 && direction.y != 0)) return true;
  if (direction.x == 0 && direction.y == 0) return false;
  // cast() walks the lane the origin lies on, or the two it lies between, and meets the
  // tiles on cells of those lanes only (and the tiles between cells).
  const bool row = direction.y == 0;
  const float across = acrossAndAlong(origin, row).first;
  const int lane = row ? cell / frame_->cols : cell % frame_->cols;
  return across >= float(lane - 1) && across < float(lane + 1);
}

}  // namespace PairuGame
