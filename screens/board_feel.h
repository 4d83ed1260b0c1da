#pragma once
// How the play scene answers the moments of play with something to see: a wrong pick makes
// both tiles flash and shake, a reshuffle keeps each picture until its flip is edge-on, an
// explosion blasts, zaps every tile of its kind and shakes the board, a wrong pair in the mode
// that allows none is called out at once, and a cleared level is celebrated until its panel
// comes (a wave of light over the emptied board, and the celebration above it). It also notes the score and
// best score a level started with, for the end panels to count up from. It changes nothing the rules read.
#include "game/i_listener.h"
#include "game/play_context.h"
#include "game/play_listener.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/label.h"
#include "platform/object.h"

namespace PairuGame {

class Celebration;
class HandleGameplay;

class BoardFeel : public engine::Component, public IListener, public IPlayListener {
 public:
  void setPlay(const PlayContext& play) { play_ = play; }
  /// The full-screen layer the celebration and call-outs draw on.
  engine::Ref<Celebration> celebration;
  /// The out-of-swaps panel's title and text, which say what ended the run.
  engine::Ref<engine::Label> runEndTitle, runEndText;

  /// The score and best score when play started.
  int levelStartScore() const { return startScore_; }
  int levelStartBest() const { return startBest_; }

  void IPlay() override;
  void IWrongPick(PairuItem& tapped, PairuItem* selection) override;
  void IReshuffle() override;
  void IExplosion(engine::Vec3 at, int kind) override;
  void IMistake() override;
  void INoLinks(bool swapLeft) override;
  void ILevelEnded(bool won) override;

 private:
  /// A layer under the board, drawn over its tiles, in the board's units.
  engine::Object* boardLayer(HandleGameplay& board);
  /// The wave of light over the emptied board's cells.
  void waveOver(HandleGameplay& board, bool modeComplete);
  PlayContext play_;
  engine::Ref<engine::Object> boardLayer_;
  int startScore_ = 0, startBest_ = 0;
};

}  // namespace PairuGame
