#pragma once
// One play of one level by the autoplay bot, headless, as a player arrives at the level with
// the mode's own stocks, and what it took: the designer's measurement of a level.
#include <cstdint>
#include <optional>
#include <string>

#include "game/game_mode.h"
#include "tools/autoplay_bot.h"

namespace PairuGame {

/// How a play of a level ended.
enum class PlayEnd : int32_t {
  Cleared,     ///< the board was emptied
  Blocked,     ///< no pair could be joined and no swap was left
  OutOfTime,   ///< the level clock ran out (the extra-time offer is refused: it costs a video)
  Unfinished,  ///< neither after an hour of game time
};
const char* playEndName(PlayEnd end);

/// The figures of one play. Plain values only: worker processes hand them over as bytes.
struct PlayFigures {
  PlayEnd end = PlayEnd::Unfinished;
  int32_t stars = 0;           ///< stars the success panel shows (0 unless cleared)
  int32_t hintsShown = 0;      ///< hints shown on the board (the bot buys none: the automatic ones)
  int32_t hintsBought = 0;     ///< hints taken from the stock
  int32_t swapsUsed = 0;       ///< swaps taken from the stock
  int32_t freeReshuffles = 0;  ///< reshuffles the board made by itself (a dead deal, a hint on a dead board)
  int32_t deadBoards = 0;      ///< times no pair could be joined: each costs a reshuffle or ends the level
  int32_t score = 0;           ///< points scored in the level
  int32_t tiles = 0;           ///< tiles the board made
  float timeUsed = 0;   ///< seconds of the level clock used; in TimeChallenge the longest wait for a clear
  float timeLimit = 0;  ///< the level clock, seconds (in TimeChallenge per cleared tile)
  float playTime = 0;   ///< seconds of play from the Play button to the end
  int32_t plans = 0;    ///< plans the bot made
};

class LevelPlaythrough {
 public:
  /// A good player's look at one tile, on the mean: does it have a partner a link can reach?
  static constexpr double kGoodPlayerLook = 0.25;
  /// How much slower than the mean the player of a play with `seed` looks: 0.5 to 1.5.
  static double playerSlowness(uint32_t seed);

  struct Setup {
    std::string modeObject;  ///< "_ClassicEasy", ... of the content the game runs on (GameContent)
    int level = 1;           ///< from 1
    uint32_t seed = 1;
    double pace = 0.5;  ///< seconds of game time after each of the bot's taps
    /// Seconds a player spends, on the mean, on each tile looked at before a joinable pair is
    /// spotted; each play's player is between half and one and a half times as slow, drawn
    /// from the seed. 0 plays as the QA driver's autoplay, which spots every pair at once.
    double look = kGoodPlayerLook;
    AutoplayBot::Style style = AutoplayBot::Style::Planner;
    std::optional<int> swaps;  ///< the swap stock to start with; the mode's own when not set
  };

  /// Plays the level once in a fresh headless game. Changes the process's game settings
  /// (chosen mode, sound switches, the random generator), so plays run one after another.
  /// A mode or level the content does not have gives figures of an unfinished play.
  static PlayFigures play(const Setup& setup);
};

}  // namespace PairuGame
