#include "tools/autoplay_behaviour.h"

#include "game/game_manager.h"
#include "screens/menu_manager.h"

namespace PairuGame {

void AutoplayBehaviour::frame(float dt) {
  auto* gm = GameManager::Instance.get();
  if (!gm) return;  // a scene without a level (home, loading): nothing to play
  if (gm->levelEnded()) {
    if (endHandled_) return;
    sinceEnd_ += dt;
    if (goOn && sinceEnd_ >= endPause) {
      endHandled_ = true;  // the scene load that follows brings a fresh driver
      onLevelEnd();
    }
    return;
  }
  endHandled_ = false;
  sinceEnd_ = 0;
  sinceMove_ += dt;
  if (sinceMove_ < moveInterval) return;
  sinceMove_ = 0;
  bot_.step();
}

void AutoplayBehaviour::onLevelEnd() {
  auto* gm = GameManager::Instance.get();
  const bool won = gm && gm->State == GameManager::GameState::GameSuccess;
  if (auto* menu = MenuManager::Instance.get()) {
    won ? menu->Next() : menu->Restart();
  } else if (gm) {
    won ? gm->Next() : gm->Restart();
  }
}

}  // namespace PairuGame
