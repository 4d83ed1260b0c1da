/*
 * Cycles a label's text in a coroutine started on each enable.
 */
#include "screens/loading.h"

#include <array>

namespace PairuGame {

void Loading::onEnable() { startRoutine(LoadingCo()); }

engine::Routine Loading::LoadingCo() {
  static constexpr std::array<const char*, 4> kSteps{"LOADING", "LOADING\n.", "LOADING\n..", "LOADING\n..."};
  for (;;) {
    for (const char* step : kSteps) {
      // Looked up at every step, as the label may be gone after a wait.
      if (auto* label = text.get()) label->text = step;
      co_await engine::wait(time);
    }
  }
}

}  // namespace PairuGame
