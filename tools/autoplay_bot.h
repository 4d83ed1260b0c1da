#pragma once
// A bot that plays the loaded level as a good player would: it presses Play on the start
// panel, taps joinable pairs found with the board's own partner test (it never spends a
// hint), opens a locked tile before the last free pair of its kind is taken, and reshuffles
// when the board is blocked. The QA driver lets half a second of game time pass after each
// move; the windowed game can run the same bot on screen.
#include <functional>

#include "platform/handle.h"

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

  AutoplayBot() = default;
  explicit AutoplayBot(Controls controls) : controls_(std::move(controls)) {}

  /// Makes the next move, or tells that the level is over (won or lost).
  Move step();

 private:
  struct Pair {
    PairuItem* first = nullptr;
    PairuItem* second = nullptr;
  };
  Move startLevel();
  Move play(HandleGameplay& board);
  Pair choosePair(HandleGameplay& board);
  PairuItem* partnerFor(HandleGameplay& board, PairuItem& first);
  bool keepsKindClearable(HandleGameplay& board, const PairuItem& a, const PairuItem& b) const;
  void tap(PairuItem& tile);
  void pressPlay();
  void pressSwap(HandleGameplay& board);

  Controls controls_;
};

}  // namespace PairuGame
