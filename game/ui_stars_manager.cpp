#include "game/ui_stars_manager.h"

#include <algorithm>
#include <string>

#include "board/handle_gameplay.h"
#include "game/game_manager.h"
#include "platform/log.h"

namespace PairuGame {

namespace {
// Bounds to 0..1; a NaN (0 points of a 0-point target) counts as an empty bar.
float unit(float v) { return v >= 0 ? std::min(v, 1.f) : 0.f; }
}  // namespace

void UI_StarsManager::onStart() {
  for (auto* star : {Star1.get(), Star2.get(), Star3.get()})
    if (star) star->color = colorDisable;
  if (auto* bar = StarBar.get()) bar->setLocalScale({0, bar->localScale().y, bar->localScale().z});
}

void UI_StarsManager::IPlay() {
  auto* gm = play_.game.get();
  offet = gm ? gm->Score : 0;
  long long tiles = 0;
  if (auto* board = play_.boardInPlay()) tiles = static_cast<long long>(board->pairuItems.size());
  maxPoint = static_cast<int>(std::clamp<long long>(tiles * hard, INT_MIN, INT_MAX));
  engine::Log::info(std::to_string(maxPoint));
}

void UI_StarsManager::fixedTick(float dt) {
  if (is3Stars) return;
  auto* gm = play_.game.get();
  auto* bar = StarBar.get();
  if (!gm || !bar) return;
  // Float arithmetic throughout, as the bar's scale is a float: the thresholds below are
  // compared on the very value the bar shows.
  float target =
      unit(static_cast<float>(static_cast<long long>(gm->Score) - offet) / static_cast<float>(maxPoint));
  float current = bar->localScale().x;
  float t = unit(speed * dt);
  float fill = current + (target - current) * t;
  // The eased step shrinks below the float's resolution a few steps short of the target and
  // stalls there, so a score right at a mark would never light its star: a stalled bar has
  // arrived.
  if (fill == current) fill = target;
  percent = fill;
  bar->setLocalScale({fill, bar->localScale().y, bar->localScale().z});
  if (percent >= 0.98f) {
    is3Stars = true;
    lightStars(3);
  } else if (percent >= 0.65f) {
    lightStars(2);
  } else if (percent >= 0.3f) {
    lightStars(1);
  }
}

void UI_StarsManager::lightStars(int count) {
  engine::Image* stars[] = {Star1.get(), Star2.get(), Star3.get()};
  for (int k = 0; k < count; ++k) {
    if (!stars[k]) continue;
    stars[k]->color = colorEnable;
    stars[k]->object().setLocalScale({2, 2, 2});
  }
  numberStar = count;
}

}  // namespace PairuGame
