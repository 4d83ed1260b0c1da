#pragma once
// A bot that plays the loaded level as a good player would: it presses Play on the start
// panel, taps joinable pairs found with the board's own partner test (it never spends a
// hint), opens a locked tile before the last free pair of its kind is taken, and reshuffles
// when the board is blocked. It picks its joins by looking ahead for a whole line of joins
// that clears the board, so it does not block a board that could have been cleared. The QA
// driver lets half a second of game time pass after each move; the windowed game can run the
// same bot on screen.
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "platform/handle.h"
#include "tools/bot_model.h"

namespace engine {
class Engine;
}

namespace PairuGame {

class HandleGameplay;
class PairuItem;

class AutoplayBot {
 public:
  /// How the bot presses the game's buttons. Empty functions fall back to calling the game's
  /// own operations (MenuManager::PlayGame or GameManager::StartGame; GUI_UI::Swap or the
  /// board's Swap).
  struct Controls {
    std::function<void()> pressPlay;
    std::function<void()> pressSwap;
  };
  /// Paused: the level is paused mid-play, and nothing can be played until it is resumed.
  enum class Move { Waited, PressedPlay, Tapped, Swapped, Paused, Finished };
  /// How the bot chooses its joins.
  enum class Style {
    Planner,    ///< follows a line of joins that clears the board, searched ahead on its model
    LookAhead,  ///< the first join, in board order, that leaves enough choice one move ahead
  };
  /// Boards the planner looks at for one plan: enough for every board of the built-in
  /// content, and a few milliseconds' work.
  static constexpr size_t kPlanBudget = 600;
  /// The longest a player looks for a pair on a board without the automatic hint, seconds.
  static constexpr double kLongestLook = 30;

  AutoplayBot() = default;
  explicit AutoplayBot(Controls controls, Style style = Style::Planner)
      : controls_(std::move(controls)), style_(style) {}

  /// Makes the next move, or tells that the level is over (won or lost).
  Move step();

  /// How fast the bot plays, in seconds of game time.
  struct Pace {
    double afterTap = 0.5;  ///< after each move (a tap, a press)
    /// Before the first tap of a pair, for each tile a player would look at before spotting
    /// a joinable one: (tiles + 1) / (tiles that can be joined + 1) of them. 0: spotted at once.
    double perTileLooked = 0;
    double limit = 3600;  ///< the play stops after this long
  };

  /// Plays the level to its end in frames of one fixed tick each: before a pair the time a
  /// player takes to spot it, after each move `afterTap`. `afterFrame` runs after every frame
  /// and may stop the play by returning false. Returns the last move: Finished at the end,
  /// Paused when the game is paused (waiting would not resume it), else where it stopped.
  Move playOut(engine::Engine& engine, const std::function<bool()>& afterFrame, const Pace& pace);
  /// How long a player looks for the next pair on the board as it stands (0 while a pair is
  /// half made, before play, or on a board without a joinable pair: the game says so).
  double lookTime(double perTileLooked) const;

  /// Plans made so far (the first, and one after each reshuffle or surprise).
  int plansMade() const { return plansMade_; }

 private:
  struct Pair {
    PairuItem* first = nullptr;
    PairuItem* second = nullptr;
  };
  Move startLevel();
  Move play(HandleGameplay& board);
  Pair choosePair(HandleGameplay& board);
  Pair plannedPair(HandleGameplay& board);
  Pair lookAheadPair(HandleGameplay& board);
  PairuItem* partnerFor(HandleGameplay& board, PairuItem& first);
  bool keepsKindClearable(HandleGameplay& board, const PairuItem& a, const PairuItem& b) const;
  void tap(PairuItem& tile);
  void pressPlay();
  void pressSwap(HandleGameplay& board);

  Controls controls_;
  Style style_ = Style::Planner;
  std::vector<BotModel::Join> plan_;  ///< the line of joins being followed
  size_t next_ = 0;                   ///< its next join
  std::optional<BotModel> expected_;  ///< the board the next join of the plan was made for
  engine::Ref<PairuItem> partner_;    ///< the planned partner of the tile tapped first
  int plansMade_ = 0;
};

}  // namespace PairuGame
