#pragma once
// How a tile moves and flashes beyond its animator's clips, all in how it is drawn: its look
// (the "Visual" child) slides after it when gravity moves it, holding still while the pair
// below finishes clearing and then easing into the new cell; it flashes red and shakes after
// a wrong pick; it trembles with the board when an explosion goes off; and through a
// reshuffle it keeps showing its old picture until the card flip is edge-on. The tile itself
// (its position, collider and picture as the rules know them) never waits for any of this.
#include <string>

#include "platform/animator.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/image.h"
#include "platform/math.h"
#include "platform/object.h"

namespace PairuGame {

class PairuItem;
class Moving;

class TileLook : public engine::Component {
 public:
  engine::Ref<engine::Object> visual;  ///< the look that moves: every picture of the tile
  engine::Ref<engine::Image> box, picture;
  engine::Ref<engine::Image> wrongGlow;  ///< a red rim shown while the tile flashes

  /// A wrong pick: a red flash and a short shake.
  void jolt();
  /// The board trembles (an explosion): `strength` in tile widths, fading over `seconds`.
  void tremble(float strength, float seconds);
  /// A reshuffle is dealing new pictures: keep the one shown now until the flip's middle.
  void holdFace();

  /// Seconds the look holds still before it follows a move (the pair below clearing).
  static constexpr float kSlideHold = 0.22f;
  /// How long the look takes to ease over `cells` cells.
  static float slideSeconds(float cells);

 protected:
  void onCreate() override;
  void frame(float dt) override;

 private:
  engine::Vec3 slideOffset(float dt);
  engine::Vec3 shownOffset(engine::Vec3 worldOffset) const;
  engine::Vec3 shakeOffset();
  float tileWidth() const;
  void flash();
  void showFace();

  engine::Ref<PairuItem> tile_;
  engine::Ref<Moving> mover_;
  engine::Ref<engine::Animator> anim_;
  double now_ = 0;
  bool placed_ = false;
  engine::Vec3 shown_;      ///< where the look is drawn, world units
  engine::Vec3 slideFrom_;  ///< where the current slide started
  engine::Vec3 slideTo_;    ///< the tile's position the slide is heading for
  double slideStart_ = -1;  ///< when the look starts to move (after the hold)
  float slideLength_ = 0;   ///< seconds
  double joltStart_ = -1e9;
  double trembleStart_ = -1e9;
  float trembleStrength_ = 0, trembleSeconds_ = 0;
  std::string heldFace_;  ///< the picture shown through the first half of a flip
  bool flipSeen_ = false;
  double heldSince_ = 0;
  bool flashing_ = false;
};

}  // namespace PairuGame
