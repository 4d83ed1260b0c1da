/*
 * Runs a timed show from one clock: play() resets the clock and the one-shot flags, and frame()
 * advances it and fires each effect once its time has passed. Confetti, rain and sparks are Flyers
 * that get their speed, gravity and life at launch and are not tracked here afterwards. play()
 * must come first, since frame() does nothing until playing_ is set.
 */
#include "screens/celebration.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/rect_transform.h"
#include "screens/callout.h"
#include "screens/flyer.h"
#include "screens/panel_widgets.h"
#include "screens/ui_factory.h"

namespace PairuGame {

namespace {

constexpr engine::Color kConfetti[] = {
    engine::Color::rgb(255, 204, 51), engine::Color::rgb(255, 92, 141), engine::Color::rgb(64, 196, 255),
    engine::Color::rgb(118, 224, 92), engine::Color::rgb(255, 140, 40), engine::Color::rgb(178, 120, 255),
};
// Each row holds a main colour, also used for the flash, then the paler one that every third spark
// takes.
constexpr engine::Color kFireworks[][2] = {
    {engine::Color::rgb(255, 220, 90), engine::Color::rgb(255, 255, 230)},
    {engine::Color::rgb(255, 96, 150), engine::Color::rgb(255, 210, 230)},
    {engine::Color::rgb(90, 210, 255), engine::Color::rgb(220, 245, 255)},
    {engine::Color::rgb(140, 255, 120), engine::Color::rgb(235, 255, 220)},
};
constexpr float kConfettiAt = 0.15f, kCallOutAt = 0.25f;
// A firework's whistle starts this long before its bang.
constexpr float kWhistle = 0.38f;

}  // namespace

// A xorshift generator: a state of zero would stay zero for good, so the seed must not be zero.
// The low 24 bits fit a float exactly, and the result can reach both lo and hi.
float Celebration::random(float lo, float hi) {
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  return lo + (hi - lo) * float(noise_ & 0xFFFFFF) / float(0xFFFFFF);
}

engine::Vec2 Celebration::area() const {
  const auto* rt = object().getComponent<engine::RectTransform>();
  return rt ? rt->size() : engine::Vec2{1080, 1920};
}

void Celebration::play(bool modeComplete) {
  playing_ = true;
  mode_ = modeComplete;
  age_ = 0;
  calledOut_ = shot_ = false;
  // Both counters index bursts_, so they go back to zero with it; for a plain level it stays empty
  // and frame() sets off no fireworks. The last burst at 1.55 s plus the longest spark life of
  // 1.05 s makes 2.6 s, which is kLength.
  nextBurst_ = nextWhistle_ = 0;
  bursts_.clear();
  if (mode_) bursts_ = {0.45f, 0.85f, 1.2f, 1.55f};
}

void Celebration::shootConfetti(int count) {
  const engine::Vec2 a = area();
  for (int k = 0; k < count; ++k) {
    const float side = k % 2 ? 1.f : -1.f;
    Flyer& f = Flyer::launch(object(), "", kConfetti[size_t(k) % std::size(kConfetti)],
                             {side * a.x * 0.46f + random(-60, 60), -a.y * 0.42f + random(-80, 40)},
                             {random(26, 40), random(14, 22)});
    f.velocity = {-side * random(100, 800), random(1300, 2400)};
    f.gravity = 1500;
    f.drag = 1.2f;
    f.spin = random(-540, 540);
    f.flutter = random(6, 14);
    // Launched at an age of 0.15 s, a piece lives 2.15 to 2.45 s, so the pieces vanish at
    // different moments and before the show ends.
    f.life = kLength - age_ - random(0, 0.3f);
  }
  SoundManager::PlayAccent("confetti");
}

void Celebration::rain(int count) {
  const engine::Vec2 a = area();
  for (int k = 0; k < count; ++k) {
    Flyer& f = Flyer::launch(object(), "", kConfetti[k % 2 ? 0 : 4],
                             {random(-a.x * 0.5f, a.x * 0.5f), a.y * 0.5f + random(20, 500)},
                             {random(22, 34), random(12, 18)});
    f.velocity = {random(-80, 80), random(-300, -100)};
    f.gravity = 500;
    f.drag = 0.8f;
    f.spin = random(-360, 360);
    f.flutter = random(5, 11);
    f.life = kLength - age_;
  }
}

void Celebration::burst(engine::Vec2 at, size_t colourSet) {
  const auto& colours = kFireworks[colourSet % std::size(kFireworks)];
  for (int k = 0; k < 28; ++k) {
    // The 28 sparks stand about 0.224 rad apart, so a jitter of at most 0.1 rad each way roughens
    // the ring without letting neighbours swap places.
    const float angle = float(k) / 28 * 2 * std::numbers::pi_v<float> + random(-0.1f, 0.1f);
    const float speed = random(380, 620), s = random(26, 40);
    Flyer& f = Flyer::launch(object(), "fx_spark", colours[k % 3 == 0 ? 1 : 0], at, {s, s});
    f.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    f.gravity = 520;
    f.drag = 2.2f;
    f.spin = random(-200, 200);
    f.life = random(0.8f, 1.05f);
  }
  engine::Color glow = colours[0];
  glow.a = 0.8f;
  Flyer& flash = Flyer::launch(object(), "fx_glow", glow, at, {420, 420});
  flash.life = 0.35f;
  flash.fadeTime = 0.35f;
}

void Celebration::frame(float dt) {
  if (!playing_) return;
  age_ += dt;
  const engine::Vec2 a = area();
  if (!shot_ && age_ >= kConfettiAt) {
    shot_ = true;
    shootConfetti(mode_ ? 120 : 80);
    if (mode_) rain(60);
  }
  if (!calledOut_ && age_ >= kCallOutAt) {
    calledOut_ = true;
    Callout::show(object(), mode_ ? "MODE COMPLETE!" : "LEVEL CLEAR!", {0.5f, 0.5f}, {0, a.y * 0.06f},
                  mode_ ? 92 : 104, panels::kGold, 1.45f)
        .rise = 40;
  }
  // Each firework's whistle sounds first; it bursts when its time comes.
  for (; nextWhistle_ < bursts_.size() && age_ + kWhistle >= bursts_[nextWhistle_]; ++nextWhistle_)
    SoundManager::PlayAccent("fireworks");
  // Bounded by nextWhistle_, which keeps the index inside bursts_ and each bang behind its
  // whistle, even when one long frame passes both times.
  for (; nextBurst_ < nextWhistle_ && age_ >= bursts_[nextBurst_]; ++nextBurst_) {
    const float side = nextBurst_ % 2 ? 1.f : -1.f;
    burst({side * a.x * random(0.12f, 0.3f), a.y * random(0.12f, 0.3f)}, nextBurst_);
  }
  if (age_ >= kLength) playing_ = false;
}

}  // namespace PairuGame
