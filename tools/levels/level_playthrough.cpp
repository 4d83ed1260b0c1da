#include "tools/levels/level_playthrough.h"

#include <algorithm>

#include "board/handle_gameplay.h"
#include "board/level_content.h"
#include "game/game_content.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "game/play_listener.h"
#include "game/ui_stars_manager.h"
#include "platform/headless/headless_host.h"
#include "platform/random.h"
#include "screens/gui_ui.h"
#include "tools/autoplay_bot.h"
#include "tools/game_setup.h"

namespace PairuGame {

namespace {

using State = GameManager::GameState;

/// The success panel reads the star bar 1.8 s after the level's success; the bar keeps
/// moving until then.
constexpr double kSuccessPanelDelay = 1.8;

/// Counts the board's reshuffles, bought or free, as the board announces them.
class ReshuffleCounter : public engine::Component, public IPlayListener {
 public:
  int reshuffles = 0;
  void IReshuffle() override { ++reshuffles; }
};

/// What the play has seen so far, watched after every frame.
class PlayWatch {
 public:
  PlayWatch(engine::HeadlessHost& host, int stockHints, int stockSwaps)
      : host_(host),
        counter_(host.engine().createObject("ReshuffleCounter").addComponent<ReshuffleCounter>()),
        stockHints_(stockHints),
        stockSwaps_(stockSwaps) {}

  /// False once the level is over for the bot.
  bool afterFrame() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return false;
    if (gm->State == State::Playing || gm->State == State::Pause) {
      timeUsed_ = std::max(timeUsed_, gm->time);
      playTime_ += float(engine::Engine::kFixedStepUs) / 1e6f;
    }
    if (auto* board = HandleGameplay::Instance.get()) {
      PairuItem* hint = board->hint1.get();
      if (hint && hint != lastHint_) ++hintsShown_;
      lastHint_ = hint;
    }
    // The HUD offers extra time for a video once the clock has run out; the analysis plays
    // without ads, so the clock running out ends the level.
    if (gm->State == State::Playing && gm->Timer - gm->time < -0.5f) outOfTime_ = true;
    return !outOfTime_;
  }

  PlayFigures figures() {
    PlayFigures f;
    GameManager* gm = GameManager::Instance.get();
    auto* board = HandleGameplay::Instance.get();
    if (gm) {
      f.end = endOf(*gm);
      f.hintsBought = stockHints_ - gm->HintLeft;
      f.swapsUsed = stockSwaps_ - gm->SwapLeft;
      f.score = gm->Score;
      f.timeLimit = gm->Timer;
    }
    if (board) f.tiles = int32_t(board->tilesMade().size());
    f.hintsShown = hintsShown_;
    f.timeUsed = timeUsed_;
    f.playTime = playTime_;
    // Reshuffles not bought from the stock were free. Each one answered a board without a
    // joinable pair, and so does a level lost for want of a swap.
    const int reshuffles = counter_.reshuffles;
    f.freeReshuffles = std::max(0, reshuffles - f.swapsUsed);
    f.deadBoards = reshuffles + (f.end == PlayEnd::Blocked ? 1 : 0);
    if (f.end == PlayEnd::Cleared) f.stars = starsAfterSuccess();
    return f;
  }

 private:
  PlayEnd endOf(const GameManager& gm) const {
    if (gm.State == State::GameSuccess) return PlayEnd::Cleared;
    if (outOfTime_ || (gm.State == State::GameOver && gm.Timer - gm.time < -0.5f)) return PlayEnd::OutOfTime;
    if (gm.State == State::GameOver) return PlayEnd::Blocked;
    return PlayEnd::Unfinished;
  }

  int starsAfterSuccess() {
    host_.advance(kSuccessPanelDelay);
    UI_StarsManager* stars = nullptr;
    if (auto* hud = GUI_UI::instance.get()) stars = hud->object().getComponent<UI_StarsManager>();
    if (!stars) stars = host_.engine().findFirst<UI_StarsManager>();
    return stars ? stars->numberStar : 0;
  }

  engine::HeadlessHost& host_;
  ReshuffleCounter& counter_;  // lives with the play scene, as long as the play
  int stockHints_, stockSwaps_;
  float timeUsed_ = 0, playTime_ = 0;
  int hintsShown_ = 0;
  PairuItem* lastHint_ = nullptr;
  bool outOfTime_ = false;
};

}  // namespace

const char* playEndName(PlayEnd end) {
  switch (end) {
    case PlayEnd::Cleared: return "cleared";
    case PlayEnd::Blocked: return "blocked";
    case PlayEnd::OutOfTime: return "out of time";
    case PlayEnd::Unfinished: return "unfinished";
  }
  return "unknown";
}

double LevelPlaythrough::playerSlowness(uint32_t seed) {
  // A hash of the seed (splitmix64), not the game's generator: the play must draw from that
  // exactly as a player's game would.
  uint64_t z = uint64_t(seed) + 0x9e3779b97f4a7c15ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  return 0.5 + double(z >> 11) / double(1ull << 53);
}

PlayFigures LevelPlaythrough::play(const Setup& setup) {
  const ModeContent* found = GameContent::current().findMode(setup.modeObject);
  if (!found || setup.level < 1 || setup.level > int(found->Levels.size())) return {};
  const ModeContent& mode = *found;
  const int swaps = setup.swaps.value_or(mode.Swap);
  engine::HeadlessHost host;
  setUpGame(host.engine());
  GlobalValue::gameMode = modeOfObject(mode.objectName);
  // The switches as a fresh run has them, so that a play replays in pairu-qa.
  GlobalValue::isSound = true;
  GlobalValue::isMusic = true;
  // As a player arrives at the level: the mode's own stocks, nothing scored yet.
  GlobalValue::Reach(mode.GameModeName, setup.level);
  GlobalValue::HINT(mode.GameModeName, mode.Hint);
  GlobalValue::SWAP(mode.GameModeName, swaps);
  engine::Random::seed(setup.seed);
  host.engine().loadSceneNow("PlayP");
  host.engine().runFrame(0);  // the scene's starts: the board is made and dealt
  PlayWatch watch(host, mode.Hint, swaps);
  AutoplayBot bot({}, setup.style);
  AutoplayBot::Pace pace;
  pace.afterTap = setup.pace;
  pace.perTileLooked = setup.look * playerSlowness(setup.seed);
  bot.playOut(
      host.engine(), [&] { return watch.afterFrame(); }, pace);
  PlayFigures figures = watch.figures();
  figures.plans = bot.plansMade();
  return figures;
}

}  // namespace PairuGame
