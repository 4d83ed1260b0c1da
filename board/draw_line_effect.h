#pragma once
// The straight lines of a link, one renderer per segment, drawn from the board's link record
// when the effect object is enabled and put away under the board's EffectContainer after
// `duration` seconds.
#include <string>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/line_renderer.h"
#include "platform/routine.h"

namespace PairuGame {

class DrawLineEffect : public engine::Component {
 public:
  std::string material;  ///< given to the three renderers when the object is created
  engine::Ref<engine::LineRenderer> lr1, lr2, lr3;
  float duration = 0.5f;  ///< seconds
  float width = 0.1f;     ///< world units

  void DrawLine();

 protected:
  void onCreate() override;
  void onEnable() override;

 private:
  engine::Routine DelayCo();
};

}  // namespace PairuGame
