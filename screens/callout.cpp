#include "screens/callout.h"

#include <algorithm>
#include <cmath>

#include "platform/rect_transform.h"
#include "screens/ui_factory.h"

namespace PairuGame {

float Callout::popScale(float t) {
  if (t <= 0) return 0.4f;
  const float u = std::min(1.f, t / 0.28f);
  const float c = 2.2f, v = u - 1;
  return 0.4f + 0.6f * (1 + (c + 1) * v * v * v + c * v * v);
}

Callout& Callout::show(engine::Object& layer, const std::string& text, engine::Vec2 anchor, engine::Vec2 at,
                       float size, engine::Color color, float seconds) {
  engine::Engine& e = layer.engine();
  const engine::Vec2 box{size * 0.62f * float(text.size()) + 80, size * 1.4f};
  engine::Object& o = ui::makeRect(e, layer, "Callout", anchor, at, box);
  auto& label = ui::addLabel(o, text, size, color);
  label.outlineColor = engine::Color::rgb(40, 22, 8);
  label.outlineWidth = size * 0.07f;
  auto& c = o.addComponent<Callout>();
  c.label = &label;
  c.seconds = seconds;
  c.at_ = at;
  o.setLocalScale({popScale(0), popScale(0), 1});
  return c;
}

void Callout::frame(float dt) {
  age_ += dt;
  if (age_ >= seconds) {
    engine().destroy(object());
    return;
  }
  // At the end it swells a little and is gone: never a faded half-tone, so the words keep
  // their colour and their rim as long as they show.
  const float out = std::clamp((age_ - (seconds - 0.15f)) / 0.15f, 0.f, 1.f);
  const float s = popScale(age_) * (1 + 0.25f * out);
  object().setLocalScale({s, s, 1});
  const float u = age_ / seconds;
  if (auto* rt = object().getComponent<engine::RectTransform>())
    rt->setAnchoredPosition({at_.x, at_.y + rise * u * u});
}

}  // namespace PairuGame
