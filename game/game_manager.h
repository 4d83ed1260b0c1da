#pragma once
// The driver of one attempt at one level: the level's figures, the state machine with its
// observers, the play clock, scoring, and the saves and scene loads that end an attempt.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/tick_sum.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/routine.h"

namespace PairuGame {

class HandleGameplay;
struct IListener;

class GameManager : public engine::Component {
 public:
  enum class GameState { Menu = 0, Playing = 1, GameSuccess = 2, GameOver = 3, Pause = 4 };

  static inline engine::Ref<GameManager> Instance;

  GameState State = GameState::Menu;
  float comboTime = 2;  ///< seconds a combo survives without a new pair
  int Combo = 0;
  engine::Prefab FloatingText;  ///< template of the floating score text
  std::string GameMode;         ///< name of the active mode; prefix of its progress keys
  std::string Message;
  int CurrentLevel = 1;
  int TotalLevel = 1;
  int SwapLeft = 0;
  int HintLeft = 0;
  int BestScore = 0;
  int Score = 0;
  float Timer = 0;  ///< the level's time limit, seconds
  bool isPlaying = false;
  float time = 0;  ///< play seconds counted against Timer

  void StartGame();
  void Success();
  void WrongLink();
  void CantLink();
  void OutOfTime();
  void Pause();
  void UnPause();
  void SaveLevel();
  void Home();
  void Restart();
  void Next();
  void DeleteAll();

  // What the other layers change in the attempt, named (the fields above are read freely).
  /// A pair was joined: the combo grows.
  void PairJoined();
  /// A pick that joined nothing: the combo breaks and the wrong-link rule is told.
  void WrongPick();
  /// Holds the play clock (an offer or the pause panel is up) or lets it run again.
  void HoldPlay();
  void ResumePlay();
  /// The level's time limit, seconds.
  void SetTimeLimit(float seconds);
  /// Counts the play clock from zero again.
  void RestartClock();
  /// Adds `count` to the stock, kept within 0..kMaxStock whatever the count (a negative one
  /// adds nothing).
  void GrantHints(int count);
  void GrantSwaps(int count);
  /// The most a stock holds: far beyond what play and rewards give, and it fits the HUD.
  static constexpr int kMaxStock = 999;
  /// Spends one hint or swap of the stock, if there is one.
  void SpendHint();
  void SpendSwap();
  /// Scores one cleared tile and shows its points (or `text`) at world point `positon`.
  void ShowFloatingText(std::optional<std::string> text, engine::Vec2 positon, engine::Color color);

  /// The level is over, won or lost: nothing the player does changes its outcome any more.
  bool levelEnded() const { return State == GameState::GameSuccess || State == GameState::GameOver; }

  /// The board of this attempt, which tells the driver when it comes to life.
  void SetBoard(HandleGameplay& board);
  /// The board of this attempt; null before its level is switched on.
  HandleGameplay* board() const { return board_.get(); }

  /// The tile frame style drawn for this scene (0..4).
  int randomBox() const { return randomBox_; }

  /// Debugging hook: when set, told the text of every floating text as it is made (the QA
  /// driver records them). Not used by the game itself.
  static inline std::function<void(const std::string&)> floatingTextObserver;

  /// Adds `points` to `score`, saturating at the 32-bit limits instead of wrapping.
  static int addScore(int score, long long points);
  /// A stock count brought within 0..kMaxStock.
  static int saneStock(long long count);

 protected:
  void onCreate() override;
  void onStart() override;
  void fixedTick(float dt) override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;

 private:
  engine::Routine LoadHome();
  engine::Routine LoadRestart();
  void notify(void (IListener::*hook)());
  void storeStocks();
  void keepClearedLevel();
  void setPlaying(bool playing);

  engine::Ref<engine::Object> floatingTextLayer_;
  engine::Ref<HandleGameplay> board_;
  int randomBox_ = 0;
  TickSum playClock_;  ///< `time` without single-precision drift
  std::vector<engine::Ref<engine::Component>> listeners_;
};

}  // namespace PairuGame
