#pragma once
// The lightning of a link: one polyline through every corner of the board's link record,
// drawn when the effect object is enabled and put away under the board's EffectContainer
// half a second later. The waving strand is the renderer material's look, not random
// offsets; the light flashes up and fades out over the half second.
#include "game/play_context.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/line_renderer.h"
#include "platform/math.h"
#include "platform/routine.h"

namespace PairuGame {

class EffectLighning : public engine::Component {
 public:
  engine::Ref<engine::LineRenderer> lightning;

  void CreateEffect();
  /// The board whose link this bolt follows, handed over by its template.
  void setPlay(const PlayContext& play) { play_ = play; }

 protected:
  void onEnable() override;
  void frame(float dt) override;

 private:
  engine::Routine DelayCo();
  float age_ = 0;
  engine::Color base_;
  PlayContext play_;
};

}  // namespace PairuGame
