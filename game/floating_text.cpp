#include "game/floating_text.h"

#include <algorithm>

#include "platform/object.h"

namespace PairuGame {

void FloatingText::SetText(const std::string& text, engine::Color color) {
  base_ = color;
  age_ = 0;
  if (auto* label = floatingText.get()) {
    label->color = color;
    label->text = text;
  }
}

void FloatingText::frame(float dt) {
  age_ += dt;
  engine::Vec3 p = object().position();
  p.y += riseSpeed * dt;
  object().setPosition(p);
  if (auto* label = floatingText.get()) {
    engine::Color c = base_;
    const float left = fadeTime > 0 ? 1 - age_ / fadeTime : 0;
    c.a = base_.a * std::clamp(left, 0.f, 1.f);
    label->color = c;
  }
}

}  // namespace PairuGame
