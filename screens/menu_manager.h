#pragma once
// The play scene's panel controller: it alone shows and hides the full-screen panels of a
// level (intro, HUD, pause, level and mode complete, out of swaps, out of time, no more
// links, the two video offers and the loading overlay), and carries the in-game music and
// sound switches.
#include <string>

#include "game/i_listener.h"
#include "game/play_context.h"
#include "game/play_listener.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace PairuGame {

class MenuManager : public engine::Component, public IListener, public IPlayListener {
 public:
  static inline engine::Ref<MenuManager> Instance;

  engine::Ref<engine::Object> GUI_StartUI, GUI_UI, GUI_Success, GUI_Pause, GUI_OutOfSwap,
      GUI_ShowRunOutOfTime, GUI_CantLinkItems, GUI_WIN, GUI_VideoAdsLives, GUI_VideoAdsHints;
  /// The swaps left, written when the no-more-links panel opens.
  engine::Ref<engine::Label> swapCantLinkUI;
  engine::Ref<engine::Image> Sound;
  std::string soundOff = "icon_sound_off", soundOn = "icon_sound_on";
  engine::Ref<engine::Image> Music;
  std::string musicOff = "icon_music_off", musicOn = "icon_music_on";
  engine::Ref<engine::Object> Loading;

  /// The driver these panels work for, handed over when the scene is built.
  void setPlay(const PlayContext& play) { play_ = play; }

  // Button handlers.
  void PlayGame();
  void Restart();
  void Home();
  void Next();
  /// Pauses while play runs, resumes while it is halted (the toggle happens in IPause).
  void Pause();
  void TurnMusic();
  void TurnSound();
  /// Shows the mode-complete panel after 1 s.
  void WIN();

  // Called by the HUD, and through the moments of play below.
  void FinishInit();
  void ShowRunOutOfSwap();
  void ShowRunOutOfTime();
  void ShowCantLinkBoard();
  void ShowVideoAdsHints();
  void ShowVideoAdsPanel();

  // IListener
  void IPlay() override;
  void ISuccess() override;
  void IPause() override;
  void IUnPause() override;
  void IGameOver() override;

  // IPlayListener: the panels that the rules' moments open.
  void IBoardShown() override { FinishInit(); }
  void IMistake() override { ShowRunOutOfSwap(); }
  void INoLinks(bool swapLeft) override;
  void IOutOfTime() override { ShowRunOutOfTime(); }

  // Timed routines.
  engine::Routine DelayWin();
  engine::Routine DelayShowRunOutOfSwap();
  engine::Routine DelayShowRunOutOfTime();
  engine::Routine DelayISuccess();
  engine::Routine DelayIGameOver();

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  void click();

  PlayContext play_;
  void showMusicFace(bool on);
  void showSoundFace(bool on);
};

/// Sets a panel reference's object active or inactive; an empty reference is skipped.
void setShown(const engine::Ref<engine::Object>& panel, bool shown);

}  // namespace PairuGame
