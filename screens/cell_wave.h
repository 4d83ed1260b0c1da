#pragma once
// A wave of light over the board's cells when a level is cleared: from where the last pair
// left, every cell's frame glows up and fades in turn, so the emptied board itself celebrates.
// Its glows live under the object it is on (a layer of the board) and are gone when it ends.
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/object.h"

namespace PairuGame {

class CellWave : public engine::Component {
 public:
  /// Lights the cells at world points `cells`, each `size` board units, from `origin` outwards
  /// at `cellsPerSecond` cells of `pitch` world units a second.
  void start(const std::vector<engine::Vec3>& cells, engine::Vec3 origin, float pitch, float size,
             engine::Color color);
  static constexpr float kCellsPerSecond = 18, kGlow = 0.45f;  ///< the wave's speed; one glow, seconds

 protected:
  void frame(float dt) override;

 private:
  struct Glow {
    engine::Ref<engine::Object> object;
    float delay = 0;
  };
  void clear();
  std::vector<Glow> glows_;
  float age_ = 0, end_ = 0;
  engine::Color color_;
};

}  // namespace PairuGame
