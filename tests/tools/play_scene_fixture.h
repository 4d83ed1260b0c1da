#pragma once
// The real play scene of one level of the built-in content, for the bot's tests and the
// soaks: every mode, as a player arrives at the level.
#include <algorithm>
#include <cmath>

#include "board/level_content.h"
#include "game/game_content.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "platform/headless/headless_host.h"
#include "platform/random.h"
#include "tools/game_setup.h"

namespace PairuGame::testing {

inline constexpr GameMode kModes[] = {GameMode::ClassicEasy, GameMode::ClassicMedium, GameMode::ClassicHard,
                                      GameMode::Gravity,     GameMode::Explosion,     GameMode::TimeChallenge,
                                      GameMode::NoMistake};

inline const ModeContent& modeContent(GameMode mode) {
  return *GameContent::current().findMode(modeObjectName(mode));
}

class PlayScene {
 public:
  PlayScene(GameMode mode, int level, unsigned seed) {
    GameContent::reset();
    setUpGame(host.engine());
    engine::Random::seed(seed);
    GlobalValue::gameMode = mode;
    // As a player arrives at the level, with the mode's own stocks; the late hard levels
    // (144 tiles of 46 kinds packed by gravity) block up to eight times whoever plays them, so
    // the bot gets swaps enough for those.
    const ModeContent& m = modeContent(mode);
    GlobalValue::Reach(m.GameModeName, level);
    GlobalValue::HINT(m.GameModeName, m.Hint);
    GlobalValue::SWAP(m.GameModeName, std::max(m.Swap, 12));
    host.engine().loadSceneNow("PlayP");
    host.engine().runFrame(0);  // the scene's starts: the board is made and dealt
  }
  GameManager& gm() { return *GameManager::Instance; }
  /// Passes of 0.1 s (five fixed ticks each), as on a slow device: the rules run on the fixed
  /// tick all the same, and the test runs faster.
  void advance(double s) {
    for (long k = std::lround(s / 0.1); k > 0; --k) host.engine().runFrame(0.1);
  }
  engine::HeadlessHost host;
};

}  // namespace PairuGame::testing
