#pragma once
// Slides a tile toward a target in world units on the fixed tick. Gravity hands it a new
// target every tick; it starts disabled, because an enabled mover whose target was never set
// would pull its tile to the world origin.
#include "game/play_context.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace PairuGame {

class PairuItem;

class Moving : public engine::Component {
 public:
  engine::Vec3 targetPos;  ///< world units; the origin until set
  float speed = 10;        ///< world units per second

  /// Sets the target and nothing else.
  void Init(engine::Vec3 target) { targetPos = target; }
  /// The board told of every step, handed over by the tile.
  void setPlay(const PlayContext& play) { play_ = play; }

 protected:
  void fixedTick(float dt) override;

 private:
  engine::Ref<PairuItem> tile_;  ///< the tile it slides, told to the board as it moves
  PlayContext play_;
};

}  // namespace PairuGame
