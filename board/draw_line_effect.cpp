#include "board/draw_line_effect.h"

#include "board/handle_gameplay.h"
#include "board/link_search.h"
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

}  // namespace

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
  DrawLine();
  startRoutine(DelayCo());
}

void DrawLineEffect::DrawLine() {
  for (int k = 0; k < 3 + int(moreSegments.size()); ++k)
    if (auto* lr = segment(k)) lr->setEnabled(false);
  auto* board = HandleGameplay::Instance.get();
  if (!board) return;
  const auto& p = board->Points;
  const int n = board->numberLine;
  if (n < 1 || n > kLinkSegments || p.size() < size_t(n) + 1) return;
  for (int k = 0; k < n; ++k) draw(segment(k), p[size_t(k)], p[size_t(k) + 1]);
}

engine::Routine DrawLineEffect::DelayCo() {
  co_await engine::wait(duration);
  auto* board = HandleGameplay::Instance.get();
  if (board)
    if (auto* container = board->EffectContainer.get()) object().setParent(container);
  object().setActive(false);
}

}  // namespace PairuGame
