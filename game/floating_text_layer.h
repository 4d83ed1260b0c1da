#pragma once
// The layer the floating score texts rise in (the HUD). The game driver looks for it when it
// starts, so the driver needs to know no screen.
namespace engine {
class Object;
}

namespace PairuGame {

struct IFloatingTextLayer {
  virtual ~IFloatingTextLayer() = default;
  /// The object new floating texts are put under.
  virtual engine::Object& floatingTextLayer() = 0;
};

}  // namespace PairuGame
