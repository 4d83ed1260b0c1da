#pragma once
// The in-game HUD: level, score and best score, the hint and swap stocks (also on the pause
// panel), the level clock as a bar and in seconds, the combo meter's visibility, the hint
// and swap buttons, and the rule that notices when the level's time is up.
#include <optional>
#include <string>

#include "game/floating_text_layer.h"
#include "game/i_listener.h"
#include "game/play_context.h"
#include "game/play_listener.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/object.h"

namespace PairuGame {

class MenuManager;

class GUI_UI : public engine::Component, public IListener, public IPlayListener, public IFloatingTextLayer {
 public:
  engine::Ref<engine::Label> level, bestScore, score, hint, hintsPause, swap, swapPause;
  /// Remaining part of the level clock, as a fill amount.
  engine::Ref<engine::Image> timerBar;
  /// Remaining whole seconds ("---" until play time passes).
  engine::Ref<engine::Label> timer;
  /// The driver's play time as last copied.
  float time = 0;
  static inline engine::Ref<GUI_UI> instance;
  /// The combo meter's object, shown only during a combo of 2 or more.
  engine::Ref<engine::Object> Combo;
  /// The offer of extra time for a rewarded video.
  engine::Ref<engine::Object> AddTimeMenu;
  /// Extra time was already granted in this attempt (set by the time grant).
  bool buyTimed = false;

  void Hint();
  void Swap();
  void ScoreDisplay();

  /// The nine-digit form of a score; none above 999,999,999 (the label keeps its text).
  static std::optional<std::string> nineDigits(long long number);
  /// The driver this HUD shows, handed over when the scene is built.
  void setPlay(const PlayContext& play) { play_ = play; }
  /// The panel controller that offers a video when a stock is empty.
  void setMenu(MenuManager& menu);

  /// The time grant: extra time is not offered again in this attempt.
  void ITimeGranted() override { buyTimed = true; }
  engine::Object& floatingTextLayer() override { return object(); }

 protected:
  void onCreate() override;
  void onStart() override;
  void fixedTick(float dt) override;
  void onDestroy() override;

 private:
  void clockTick();

  PlayContext play_;
  engine::Ref<MenuManager> menu_;
};

}  // namespace PairuGame
