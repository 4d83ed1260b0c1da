#pragma once
// The star bar of the HUD: it fills with the points scored in this level and lights three
// stars at 30 %, 65 % and 98 % of the level's point target.
#include <climits>

#include "game/i_listener.h"
#include "game/play_context.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/image.h"
#include "platform/math.h"
#include "platform/object.h"

namespace PairuGame {

class UI_StarsManager : public engine::Component, public IListener {
 public:
  /// The driver this works for, handed over when the scene is built.
  void setPlay(const PlayContext& play) { play_ = play; }
  int swapRewardIf3Stars = 1;
  int hintsRewardIf3Stars = 1;
  /// Points per tile that make a full bar.
  int hard = 15;
  engine::Ref<engine::Image> Star1, Star2, Star3;
  engine::Color colorDisable = engine::Color{1, 1, 1, 0.35f};
  engine::Color colorEnable = engine::Color::rgb(255, 204, 51);
  /// The bar; its horizontal scale (0..1) is the fill.
  engine::Ref<engine::Object> StarBar;
  /// How fast the bar moves toward its target, per second.
  float speed = 10;
  bool is3Stars = false;
  int numberStar = 0;
  /// The level's point target.
  int maxPoint = INT_MAX;
  float percent = 0;
  /// The score when play started (points from earlier levels).
  int offet = 0;

  void IPlay() override;

 protected:
  void onStart() override;
  void fixedTick(float dt) override;

 private:
  void lightStars(int count);
  PlayContext play_;
};

}  // namespace PairuGame
