/*
 * Builds a small image object with a Flyer on it and moves it frame by frame until its life is
 * over, when it destroys its own object. Callers tune the public fields on the reference launch
 * returns, as sparkle does, and need not update the flyer afterwards.
 */
#include "screens/flyer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine.h"
#include "platform/image.h"
#include "platform/rect_transform.h"
#include "screens/ui_factory.h"

namespace PairuGame {

Flyer& Flyer::launch(engine::Object& parent, const char* sprite, engine::Color color, engine::Vec2 at,
                     engine::Vec2 size) {
  engine::Object& o = ui::makeRect(parent.engine(), parent, "Flyer", {0.5f, 0.5f}, at, size);
  ui::addImage(o, sprite, color).raycastTarget = false;
  auto& f = o.addComponent<Flyer>();
  f.at_ = at;
  f.alpha_ = color.a;
  return f;
}

void Flyer::sparkle(engine::Object& parent, engine::Vec2 at, int count, engine::Color color, float size,
                    float speed, float life) {
  for (int k = 0; k < count; ++k) {
    // Odd sparkles sit half a step further on: with a count of 8 the step is 45 degrees, so k = 1
    // flies at 67.5 and k = 2 at 90. They are also smaller and slower, which gives the ring two
    // layers.
    const float a = (float(k) + 0.5f * float(k % 2)) / float(count) * 2 * std::numbers::pi_v<float>;
    const float s = size * (k % 2 ? 0.7f : 1.f);
    Flyer& f = launch(parent, "fx_spark", color, at, {s, s});
    f.velocity = engine::Vec2{std::cos(a), std::sin(a)} * (speed * (k % 2 ? 0.75f : 1.f));
    f.drag = 3;
    f.spin = k % 2 ? 180.f : -180.f;
    f.life = life;
    f.fadeTime = life * 0.6f;
  }
}

void Flyer::frame(float dt) {
  age_ += dt;
  if (age_ >= life) {
    engine().destroy(object());
    return;
  }
  // The exponential makes the slowing independent of frame length: at drag 3, about 5% of the
  // speed is left after one second, however many frames it took.
  velocity = velocity * std::exp(-drag * dt);
  velocity.y -= gravity * dt;
  at_ = at_ + velocity * dt;
  if (auto* rt = object().getComponent<engine::RectTransform>()) rt->setAnchoredPosition(at_);
  object().setLocalRotation(spin * age_);
  // Paper turning over in the air narrows and widens.
  const float turn = flutter > 0 ? std::max(0.15f, std::fabs(std::cos(flutter * age_))) : 1;
  const float s = 1 + grow * age_;
  object().setLocalScale({turn * s, s, 1});
  // With life 0.5 and fadeTime 0.3 the image keeps its launch alpha until 0.2 s and is at half of
  // it at 0.35 s. The floor of 0.01 avoids dividing by a zero fadeTime.
  if (auto* img = object().getComponent<engine::Image>())
    img->color.a = alpha_ * std::clamp((life - age_) / std::max(0.01f, fadeTime), 0.f, 1.f);
}

}  // namespace PairuGame
