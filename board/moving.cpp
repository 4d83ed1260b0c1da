#include "board/moving.h"

#include "board/handle_gameplay.h"
#include "board/pairu_item.h"
#include "platform/object.h"

namespace PairuGame {

namespace {
// Below this a write would only shuffle the last bits of a position that went through the
// parents' transforms and back; skipping it lets a settled board stay settled.
constexpr float kStill = 1e-6f;
constexpr float kSnap = 0.01f;
}  // namespace

void Moving::fixedTick(float dt) {
  const engine::Vec3 pos = object().position();
  const engine::Vec3 delta = targetPos - pos;
  const float dist = delta.length();
  const float step = speed * dt;
  engine::Vec3 next = (dist <= step || dist == 0) ? targetPos : pos + delta * (step / dist);
  if ((targetPos - next).length() < kSnap) next = targetPos;
  if ((next - pos).length() <= kStill) return;
  object().setPosition(next);
  if (!tile_) tile_ = object().getComponent<PairuItem>();
  auto* board = play_.board.get();
  if (PairuItem* tile = tile_.get(); board && tile) board->tileMoved(*tile);
}

}  // namespace PairuGame
