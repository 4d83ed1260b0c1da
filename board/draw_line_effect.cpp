#include "board/draw_line_effect.h"

#include "board/handle_gameplay.h"
#include "platform/object.h"

namespace PairuGame {

namespace {

void segment(const engine::Ref<engine::LineRenderer>& ref, engine::Vec2 a, engine::Vec2 b) {
  auto* lr = ref.get();
  if (!lr) return;
  lr->setPositionCount(2);
  lr->setPosition(0, engine::Vec3(a));
  lr->setPosition(1, engine::Vec3(b));
  lr->setEnabled(true);
}

}  // namespace

void DrawLineEffect::onCreate() {
  for (auto* ref : {&lr1, &lr2, &lr3})
    if (auto* lr = ref->get()) {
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
  for (auto* ref : {&lr1, &lr2, &lr3})
    if (auto* lr = ref->get()) lr->setEnabled(false);
  auto* board = HandleGameplay::Instance.get();
  if (!board) return;
  const auto& p = board->Points;
  const int n = board->numberLine;
  if (n < 1 || n > 3 || p.size() < size_t(n) + 1) return;
  segment(lr1, p[0], p[1]);
  if (n >= 2) segment(lr2, p[1], p[2]);
  if (n >= 3) segment(lr3, p[2], p[3]);
}

engine::Routine DrawLineEffect::DelayCo() {
  co_await engine::wait(duration);
  auto* board = HandleGameplay::Instance.get();
  if (board)
    if (auto* container = board->EffectContainer.get()) object().setParent(container);
  object().setActive(false);
}

}  // namespace PairuGame
