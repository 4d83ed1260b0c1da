#include "game/combo.h"

#include <algorithm>
#include <string>

#include "game/game_manager.h"
#include "platform/object.h"

namespace PairuGame {

void Combo::onCreate() { anim = object().getComponent<engine::Animator>(); }

void Combo::onEnable() {
  currentCombo = 0;
  time = 0;
}

void Combo::fixedTick(float dt) {
  time = clock_.add(time, dt);
  auto* gm = play_.game.get();
  if (!gm) return;
  if (auto* label = combo.get()) label->text = std::to_string(gm->Combo);
  if (currentCombo < gm->Combo) {
    time = 0;
    currentCombo = gm->Combo;
    if (auto* a = anim.get()) a->setTrigger("combo");
  }
  float fill = 1 - time / gm->comboTime;
  // A comboTime of 0 gives 0/0 on the tick of a new pair; that combo has no time at all.
  if (!(fill >= 0)) fill = 0;
  fill = std::min(fill, 1.f);
  if (auto* circle = circleTimer.get()) circle->fillAmount = fill;
  if (fill == 0) gm->Combo = 0;
}

}  // namespace PairuGame
