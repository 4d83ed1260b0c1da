/*
 * Draws the board's link as one straight line per segment and fades it over the effect's lifetime.
 * Enabling the object detaches it, resets its age, draws the path and starts the routine that
 * later puts it away, while each frame sets the brightness from the age. The path and fade
 * functions also serve the lightning effect, so both follow the same corners and the same curve.
 */
#include "board/draw_line_effect.h"

#include <algorithm>
#include <cmath>

#include "board/handle_gameplay.h"
#include "board/link_search.h"
#include "board/pairu_item.h"
#include "platform/object.h"

namespace PairuGame {

namespace {

void draw(engine::LineRenderer* lr, engine::Vec2 a, engine::Vec2 b) {
  if (!lr) return;
  lr->setPositionCount(2);
  lr->setPosition(0, engine::Vec3(a));
  lr->setPosition(1, engine::Vec3(b));
  lr->setEnabled(true);
}

// A tile that stays where the link ends: it stands on the point and is locked (joining it
// only opens the lock).
bool staysAt(HandleGameplay& board, engine::Vec2 p, float pitch) {
  for (auto& ref : board.pairuItems)
    if (auto* tile = ref.get(); tile && engine::Vec2::distance(tile->centre(), p) < pitch * 0.25f)
      return tile->isLocked();
  return false;
}

// Moves `end` toward `towards` by `by`, keeping a sliver of the segment.
engine::Vec2 pulledIn(engine::Vec2 end, engine::Vec2 towards, float by) {
  const float length = engine::Vec2::distance(end, towards);
  // Two equal points give no direction, and the division below would be by zero.
  if (length <= 0) return end;
  const float t = std::min(by, length * 0.45f) / length;
  return end + (towards - end) * t;
}

}  // namespace

std::vector<engine::Vec2> drawnLinkPath(HandleGameplay& board) {
  const int n = board.numberLine;
  // A link of n segments needs n + 1 points; a record that falls short yields an empty path, and
  // nothing is drawn.
  if (n < 1 || n > kLinkSegments || board.Points.size() < size_t(n) + 1) return {};
  std::vector<engine::Vec2> path(board.Points.begin(), board.Points.begin() + n + 1);
  const float pitch = board.distance2items > 0 ? board.distance2items : board.cellSize();
  // The tile's picture reaches a little short of half a pitch from its centre.
  const float edge = pitch * 0.42f;
  const engine::Vec2 first = path.front(), last = path.back();
  if (staysAt(board, first, pitch)) path.front() = pulledIn(first, path[1], edge);
  // On a one-segment link the neighbour is the front point, perhaps already pulled in. With pitch
  // and length 1 and both ends locked, the front moves 0.42, leaving 0.58; the cap then limits
  // this end to 0.45 * 0.58 = 0.261, so about 0.32 stays visible.
  if (staysAt(board, last, pitch)) path.back() = pulledIn(last, path[path.size() - 2], edge);
  return path;
}

float linkFade(float age, float life) {
  if (life <= 0 || age >= life) return 0;
  const float u = std::max(0.f, age) / life;
  if (u < 0.08f) return 0.7f + 0.3f * u / 0.08f;
  if (u < 0.4f) return 1;
  const float v = (u - 0.4f) / 0.6f;
  // At v = 0 this equals 1 and joins the hold without a jump, and at v = 1 it is 0. Halfway, at
  // 70% of the life, it gives 0.45 + 0.05 = 0.5.
  return (1 - v) * (1 - v) * (1 + 2 * v) * 0.9f + 0.1f * (1 - v);
}

engine::LineRenderer* DrawLineEffect::segment(int k) const {
  switch (k) {
    case 0: return lr1.get();
    case 1: return lr2.get();
    case 2: return lr3.get();
  }
  return k > 2 && size_t(k - 3) < moreSegments.size() ? moreSegments[size_t(k - 3)].get() : nullptr;
}

void DrawLineEffect::onCreate() {
  for (int k = 0; k < 3 + int(moreSegments.size()); ++k)
    if (auto* lr = segment(k)) {
      lr->material = material;
      lr->startWidth = width;
      lr->endWidth = width;
    }
}

void DrawLineEffect::onEnable() {
  object().setParent(nullptr);
  age_ = 0;
  if (auto* lr = lr1.get()) base_ = lr->color;
  DrawLine();
  startRoutine(DelayCo());
}

void DrawLineEffect::frame(float dt) {
  age_ += dt;
  const float fade = linkFade(age_, duration);
  for (int k = 0; k < 3 + int(moreSegments.size()); ++k)
    if (auto* lr = segment(k)) lr->color.a = base_.a * fade;
}

void DrawLineEffect::DrawLine() {
  // Every renderer is switched off first, so a link with fewer segments shows no line left from a
  // longer one.
  for (int k = 0; k < 3 + int(moreSegments.size()); ++k)
    if (auto* lr = segment(k)) lr->setEnabled(false);
  auto* board = play_.board.get();
  if (!board) return;
  const std::vector<engine::Vec2> p = drawnLinkPath(*board);
  for (size_t k = 0; k + 1 < p.size(); ++k) draw(segment(int(k)), p[k], p[k + 1]);
}

engine::Routine DrawLineEffect::DelayCo() {
  co_await engine::wait(duration);
  // The board is looked up again after the wait, as it may have gone meanwhile; the effect then
  // just goes inactive without a parent.
  auto* board = play_.board.get();
  if (board)
    if (auto* container = board->EffectContainer.get()) object().setParent(container);
  object().setActive(false);
}

}  // namespace PairuGame
