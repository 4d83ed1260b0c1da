#pragma once
// The player's hints and swaps as plain numbers, for a face that shows what the player has
// (the shop's "you have" line). It only reads the driver.
#include "game/play_context.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/label.h"

namespace PairuGame {

class StockReadout : public engine::Component {
 public:
  engine::Ref<engine::Label> hints, swaps;
  void setPlay(const PlayContext& play) { play_ = play; }

 protected:
  void onEnable() override { show(); }
  void frame(float) override { show(); }

 private:
  void show();
  PlayContext play_;
};

}  // namespace PairuGame
