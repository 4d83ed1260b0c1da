#include "screens/clock_look.h"

#include <algorithm>
#include <cmath>

#include "game/game_manager.h"
#include "platform/object.h"

namespace PairuGame {

namespace {
constexpr engine::Color kAmberColor = engine::Color::rgb(255, 178, 36),
                        kRedColor = engine::Color::rgb(238, 62, 52);

engine::Color mix(engine::Color a, engine::Color b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

engine::Color ClockLook::barColor(float left) const {
  // Each change takes the last second before its mark.
  if (left > kAmber) return mix(calm, kAmberColor, kAmber + 1 - left);
  if (left > kRed) return mix(kAmberColor, kRedColor, kRed + 1 - left);
  return kRedColor;
}

float ClockLook::beat(float left) {
  if (left >= ClockLook::kAmber || left < -0.5f) return 1;
  // The shown number changes as the time left passes a half second; the beat follows it.
  const float since = std::fmod(std::max(0.f, left) + 0.5f, 1.f);
  const float sinceChange = 1 - since;
  const float strength = left < kRed ? 0.36f : 0.2f;
  return 1 + strength * std::exp(-5 * sinceChange);
}

void ClockLook::onStart() {
  if (auto* n = number.get()) numberColor_ = n->color;
}

void ClockLook::frame(float /*dt*/) {
  auto* gm = play_.game.get();
  if (!gm) return;
  auto* n = number.get();
  const bool running = gm->State == GameManager::GameState::Playing && gm->time > 0;
  // A held clock (paused, ended) keeps its colours and stops beating.
  if (!running) {
    if (n) n->object().setLocalScale({1, 1, 1});
    return;
  }
  const float left = gm->Timer - gm->time;
  if (auto* b = bar.get()) b->color = barColor(left);
  if (!n) return;
  const bool low = left < kAmber;
  n->color = low ? mix(numberColor_, left < kRed ? kRedColor : kAmberColor, 0.85f) : numberColor_;
  const float s = low ? beat(left) : 1;
  n->object().setLocalScale({s, s, 1});
}

}  // namespace PairuGame
