#pragma once
// The widget on the floating score text: one label, recoloured and retitled as it is made.
// It also drifts up and fades out over its short life, so a burst of points reads at a glance.
#include <string>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/label.h"
#include "platform/math.h"

namespace PairuGame {

class FloatingText : public engine::Component {
 public:
  engine::Ref<engine::Label> floatingText;
  float riseSpeed = 1.2f;  ///< world units per second
  float fadeTime = 1.0f;   ///< seconds from full colour to clear

  /// Colour first, then text.
  void SetText(const std::string& text, engine::Color color);

 protected:
  void frame(float dt) override;

 private:
  float age_ = 0;
  engine::Color base_ = engine::Color::white();
};

}  // namespace PairuGame
