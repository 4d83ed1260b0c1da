#pragma once
// How a panel comes in: its veil darkens quickly and its box grows in with a little
// overshoot. The panel is shown (and takes taps) from the first frame; only its look moves.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/image.h"
#include "platform/object.h"

namespace PairuGame {

class PanelLook : public engine::Component {
 public:
  engine::Ref<engine::Object> box;
  engine::Ref<engine::Image> veil;
  /// Whether its coming in is heard (the end-of-level panels).
  bool whoosh = false;

  /// The box's scale `t` seconds after the panel is shown.
  static float boxScale(float t);
  static constexpr float kIn = 0.34f;  ///< seconds until it has settled

 protected:
  void onCreate() override;
  void onEnable() override;
  void frame(float dt) override;

 private:
  float age_ = 0;
  float veilAlpha_ = 1;
  bool settled_ = true;
};

}  // namespace PairuGame
