#include "board/effect_lighning.h"

#include "board/handle_gameplay.h"
#include "board/link_search.h"
#include "platform/object.h"

namespace PairuGame {

namespace {
// The lightning is drawn in front of the straight lines, which lie at depth 0.
constexpr float kDepth = 10;
}  // namespace

void EffectLighning::onEnable() {
  object().setParent(nullptr);
  CreateEffect();
  startRoutine(DelayCo());
}

void EffectLighning::CreateEffect() {
  auto* board = HandleGameplay::Instance.get();
  auto* line = lightning.get();
  if (!board || !line) return;
  const int n = board->numberLine;
  if (n < 1 || n > kLinkSegments || board->Points.size() < size_t(n) + 1) return;
  line->setPositionCount(size_t(n) + 1);
  for (int k = 0; k <= n; ++k)
    line->setPosition(size_t(k), {board->Points[size_t(k)].x, board->Points[size_t(k)].y, kDepth});
}

engine::Routine EffectLighning::DelayCo() {
  co_await engine::wait(0.5);
  auto* board = HandleGameplay::Instance.get();
  if (board)
    if (auto* container = board->EffectContainer.get()) object().setParent(container);
  object().setActive(false);
}

}  // namespace PairuGame
