#pragma once
// Greys out a button while it is not interactable, so a player sees at once which ones
// can be pressed (the survey panel turns its buttons off while a survey is pending).
#include <utility>
#include <vector>

#include "platform/button.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/image.h"
#include "platform/math.h"

namespace PairuGame {

class ButtonDim : public engine::Component {
 public:
  /// How much of its brightness a dimmed face keeps.
  static constexpr float kDimmed = 0.55f;

  /// Looks after the button on this object and the images beneath it.
  void collect();

 protected:
  void onStart() override;
  void frame(float dt) override;

 private:
  void apply(bool dim);

  engine::Ref<engine::Button> button_;
  std::vector<std::pair<engine::Ref<engine::Image>, engine::Color>> images_;
  bool dimmed_ = false;
};

}  // namespace PairuGame
