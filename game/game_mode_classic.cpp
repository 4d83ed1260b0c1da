#include "game/game_mode_classic.h"

#include <algorithm>

#include "game/game_manager.h"
#include "game/global_value.h"
#include "platform/log.h"

namespace PairuGame {

void GameMode_Classic::onStart() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) {
    engine::Log::error("No GameManager in the scene: the mode " + GameModeName + " cannot start");
    return;
  }
  const std::string& name = GameModeName;
  gm->BestScore = GlobalValue::HighScore(name);
  gm->Score = GlobalValue::CurrentScore(name);
  gm->GameMode = name;
  gm->Message = Message;
  int reach = GlobalValue::Reach(name);
  if (reach < 1) {
    // Only a damaged store holds such a level; the run starts over rather than count from it.
    engine::Log::error("Stored level " + std::to_string(reach) + " of " + name +
                       " is below 1; playing level 1");
    reach = 1;
  }
  gm->CurrentLevel = reach;
  gm->TotalLevel = static_cast<int>(Levels.size());
  // A stored stock outside the sane range can only come from a damaged or edited store.
  gm->HintLeft = GameManager::saneStock(reach == 1 ? Hint : GlobalValue::HINT(name));
  gm->SwapLeft = GameManager::saneStock(reach == 1 ? Swap : GlobalValue::SWAP(name));
  CheckLevel();
}

void GameMode_Classic::CheckLevel() {
  if (Levels.empty()) {
    engine::Log::error("The mode " + GameModeName + " has no levels to play");
    return;
  }
  GameManager* gm = GameManager::Instance.get();
  const int level = gm ? gm->CurrentLevel : 1;
  const int index = std::clamp(level - 1, 0, static_cast<int>(Levels.size()) - 1);
  if (auto* obj = Levels[static_cast<size_t>(index)].get())
    obj->setActive(true);
  else
    engine::Log::error("Level " + std::to_string(index + 1) + " of " + GameModeName +
                       " is missing from the scene");
}

}  // namespace PairuGame
