#include "screens/combo_look.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "screens/callout.h"

namespace PairuGame {

namespace {

struct TierLook {
  engine::Color ring, glow, count;
  const char* caption;
};

constexpr TierLook kTiers[] = {
    {engine::Color::rgb(255, 140, 0), engine::Color::rgb(255, 140, 0, 0), engine::Color::rgb(255, 204, 51),
     "COMBO"},
    {engine::Color::rgb(255, 70, 160), engine::Color::rgb(255, 70, 160, 170),
     engine::Color::rgb(255, 214, 236), "GREAT"},
    {engine::Color::rgb(40, 210, 255), engine::Color::rgb(40, 210, 255, 200),
     engine::Color::rgb(220, 248, 255), "SUPER"},
    {engine::Color::rgb(255, 214, 60), engine::Color::rgb(255, 180, 40, 230),
     engine::Color::rgb(255, 255, 255), "AMAZING"},
};

// `v` to the nearest of `perUnit` steps a unit. The ring's running colours and the glow's
// pulse come back to the same few tints and sizes, so a software target draws them from
// the copies it keeps instead of scaling and tinting the picture anew every frame.
float steps(float v, float perUnit) { return std::round(v * perUnit) / perUnit; }

}  // namespace

int ComboLook::tier(int combo) { return combo >= 20 ? 3 : combo >= 10 ? 2 : combo >= 5 ? 1 : 0; }

std::string ComboLook::callout(int tier, int combo) {
  if (tier <= 0) return "";
  return std::string(kTiers[tier].caption) + " x" + std::to_string(combo) + "!";
}

void ComboLook::frame(float dt) {
  auto* gm = play_.game.get();
  auto* f = face.get();
  if (!gm || !f) return;
  age_ += dt;
  // Shown once the meter has written the driver's count (its first tick after it appears)
  // and while the level is played or paused.
  const bool live =
      gm->State == GameManager::GameState::Playing || gm->State == GameManager::GameState::Pause;
  const auto* c = count.get();
  const bool ready = c && gm->Combo >= 2 && c->text == std::to_string(gm->Combo);
  const float target = live && ready ? 1.f : 0.f;
  // Fully shown it stays so: it neither shrinks a step nor pops in again with its overshoot.
  if (target > shown_) shown_ = std::min(1.f, shown_ + dt / 0.18f);
  if (target < shown_) shown_ = std::max(0.f, shown_ - dt / 0.15f);
  f->setActive(shown_ > 0);
  if (auto* g = glow.get()) g->object().setActive(shown_ > 0);
  if (shown_ <= 0) {
    tier_ = 0;
    return;
  }
  // In with a small overshoot, out by shrinking.
  const float u = shown_, v = u - 1;
  const float s = target > 0 ? 1 + 2.6f * v * v * v + 1.6f * v * v : u;
  f->setLocalScale({s, s, 1});
  const int t = tier(gm->Combo);
  if (t > tier_ && live) {
    SoundManager::PlayAccent("combo" + std::to_string(t));
    // A quick player reaches the next step while the last one's words still show: the new
    // words take their place rather than print over them.
    if (auto* last = lastCallout_.get()) engine().destroy(*last);
    if (auto* layer = calloutLayer.get())
      lastCallout_ =
          &Callout::show(*layer, callout(t, gm->Combo), calloutAnchor, calloutAt, 64, kTiers[t].ring, 0.9f)
               .object();
  }
  tier_ = t;
  dress(t, age_, s);
}

void ComboLook::onDisable() {
  // The glow is not the meter's child, so it does not go with the meter by itself.
  if (auto* g = glow.get()) g->object().setActive(false);
}

void ComboLook::dress(int t, float time, float faceScale) {
  const TierLook& look = kTiers[t];
  if (auto* r = ring.get()) {
    r->color = look.ring;
    // At the top step the ring runs through warm colours.
    if (t == 3) {
      const float h = steps(0.5f + 0.5f * std::sin(time * 5), 16);
      r->color = {1, 0.55f + 0.4f * h, 0.2f + 0.3f * (1 - h), 1};
    }
  }
  if (auto* g = glow.get()) {
    g->color = look.glow;
    const float pulse = 0.5f + 0.5f * std::sin(time * (4 + 2 * float(t)));
    g->color.a = look.glow.a * (0.65f + 0.35f * pulse);
    const float s = faceScale * steps(1.1f + 0.12f * float(t) + 0.06f * pulse, 100);
    g->object().setLocalScale({s, s, 1});
  }
  if (auto* c = count.get()) c->color = look.count;
  if (auto* cap = caption.get()) cap->text = look.caption;
}

}  // namespace PairuGame
