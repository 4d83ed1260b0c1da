/*
 * Shows the earned stars once, when the panel starts; three stars also show the reward images and
 * start the routine that grants them.
 */
#include "screens/gui_success.h"

#include "game/game_manager.h"
#include "game/ui_stars_manager.h"
#include "platform/engine.h"

namespace PairuGame {

namespace {
void show(const engine::Ref<engine::Image>& image) {
  if (auto* i = image.get()) i->object().setActive(true);
}
}  // namespace

void GUI_Success::onStart() {
  int stars = 0;
  // Without a star bar the count stays 0 and ends in the last branch, so at least one star is
  // shown.
  if (auto* bar = engine().findFirst<UI_StarsManager>()) stars = bar->numberStar;
  if (stars == 3) {
    for (auto* image : {&Star1, &Star2, &Star3, &swapReward, &hintsReward}) show(*image);
    startRoutine(DelayAddHintAndSwapWin());
  } else if (stars == 2) {
    show(Star1);
    show(Star2);
  } else {
    show(Star1);
  }
}

engine::Routine GUI_Success::DelayAddHintAndSwapWin() {
  co_await engine::wait(1.5);
  // Fetched after the wait, so the driver is checked at the moment of the grant.
  if (auto* gm = play_.game.get()) {
    gm->GrantSwaps(1);
    gm->GrantHints(1);
  }
}

}  // namespace PairuGame
