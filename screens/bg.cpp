/*
 * Draws one index at random, activates that background's object and destroys the others.
 */
#include "screens/bg.h"

#include "platform/engine.h"
#include "platform/random.h"

namespace PairuGame {

void BG::onStart() {
  // With no backgrounds there is no valid index, and backGround[a] would read out of bounds.
  if (backGround.empty()) return;
  int a = engine::Random::range(0, int(backGround.size()));
  if (auto* kept = backGround[a].get()) kept->object().setActive(true);
  for (size_t i = 0; i < backGround.size(); ++i)
    if (auto* image = backGround[i].get(); image && int(i) != a) engine().destroy(image->object());
}

}  // namespace PairuGame
