#include "screens/panel_look.h"

#include <algorithm>

#include "audio/sound_manager.h"

namespace PairuGame {

float PanelLook::boxScale(float t) {
  const float u = std::clamp(t / kIn, 0.f, 1.f), c = 1.9f, v = u - 1;
  return 0.6f + 0.4f * (1 + (c + 1) * v * v * v + c * v * v);
}

void PanelLook::onCreate() {
  if (auto* v = veil.get()) veilAlpha_ = v->color.a;
}

void PanelLook::onEnable() {
  age_ = 0;
  settled_ = false;
  if (whoosh) SoundManager::PlayAccent("panel");
  frame(0);
}

void PanelLook::frame(float dt) {
  if (settled_) return;
  age_ += dt;
  const float s = boxScale(age_);
  if (auto* b = box.get()) b->setLocalScale({s, s, 1});
  // The veil starts most of the way dark, so what it covers is never half seen.
  if (auto* v = veil.get()) v->color.a = veilAlpha_ * (0.82f + 0.18f * std::clamp(age_ / 0.2f, 0.f, 1.f));
  settled_ = age_ >= kIn;
}

}  // namespace PairuGame
