/*
 * Draws the board's link as a single line bent at each corner and fades it out. Enabling the
 * object detaches it, sets the line's points and starts the routine that puts it away, while each
 * frame updates the alpha.
 */
#include "board/effect_lighning.h"

#include "board/draw_line_effect.h"
#include "board/handle_gameplay.h"
#include "platform/object.h"

namespace PairuGame {

namespace {
// The lightning is drawn in front of the straight lines, which lie at depth 0.
constexpr float kDepth = 10;
// Both the fade and the wait before putting the effect away use this value, so the light reaches
// zero as the object goes inactive.
constexpr float kLife = 0.5f;
}  // namespace

void EffectLighning::onEnable() {
  object().setParent(nullptr);
  age_ = 0;
  if (auto* line = lightning.get()) base_ = line->color;
  CreateEffect();
  startRoutine(DelayCo());
}

void EffectLighning::frame(float dt) {
  age_ += dt;
  if (auto* line = lightning.get()) line->color.a = base_.a * linkFade(age_, kLife);
}

void EffectLighning::CreateEffect() {
  auto* board = play_.board.get();
  auto* line = lightning.get();
  if (!board || !line) return;
  const std::vector<engine::Vec2> path = drawnLinkPath(*board);
  if (path.size() < 2) return;
  line->setPositionCount(path.size());
  for (size_t k = 0; k < path.size(); ++k) line->setPosition(k, {path[k].x, path[k].y, kDepth});
}

engine::Routine EffectLighning::DelayCo() {
  co_await engine::wait(kLife);
  auto* board = play_.board.get();
  if (board)
    if (auto* container = board->EffectContainer.get()) object().setParent(container);
  object().setActive(false);
}

}  // namespace PairuGame
