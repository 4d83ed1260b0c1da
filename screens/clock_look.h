#pragma once
// How the level clock warns: under ten seconds its bar turns amber and then, under five, red,
// and its number beats once a second, bigger as the end nears. The clock's figures are the
// HUD's; only their colours and size change here.
#include "game/play_context.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/math.h"

namespace PairuGame {

class ClockLook : public engine::Component {
 public:
  void setPlay(const PlayContext& play) { play_ = play; }
  engine::Ref<engine::Image> bar;
  engine::Ref<engine::Label> number;
  engine::Color calm = engine::Color::rgb(88, 204, 72);

  static constexpr float kAmber = 10, kRed = 5;  ///< seconds left
  /// The bar's colour with `left` seconds on the clock.
  engine::Color barColor(float left) const;
  /// How big the number is `left` seconds before the end (1: its own size).
  static float beat(float left);

 protected:
  void onStart() override;
  void frame(float dt) override;

 private:
  PlayContext play_;
  engine::Color numberColor_ = engine::Color::white();
};

}  // namespace PairuGame
