/*
 * Runs the end panel's show from one clock, age_, which onEnable resets and frame advances. The
 * scales of stars, trophy and tag are worked out afresh from that clock, so no animation state has
 * to be kept in step. The flags lit_ and newBestShown_ hold back sounds and sparkles that belong
 * to a single moment of a showing. The two numbers run in their CountUp components, and the
 * new-best tag waits on the same two constants they are started with.
 */
#include "screens/end_panel_look.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "platform/engine.h"
#include "platform/rect_transform.h"
#include "screens/board_feel.h"
#include "screens/count_up.h"
#include "screens/flyer.h"
#include "screens/panel_widgets.h"

namespace PairuGame {

namespace {
constexpr float kCountFrom = 0.35f, kCountFor = 0.9f, kTrophyAt = 0.25f;

// Where `o` stands in the box (its sparkles fly there), read from its anchors: a tag that has
// just been shown has not been laid out yet, so its position would still read as the origin.
engine::Vec2 placeIn(const engine::Object& o) {
  const auto* rt = o.getComponent<engine::RectTransform>();
  const auto* parent = o.parent() ? o.parent()->getComponent<engine::RectTransform>() : nullptr;
  if (!rt || !parent) return o.localPosition().xy();
  const engine::Rect r = parent->rect();
  const engine::Vec2 lo = rt->anchorMin(), hi = rt->anchorMax(), pivot = rt->pivot();
  // The pivot picks a point between the two anchors. With both anchors at 0.5, r.x -450 and r.w
  // 900, a.x is 0.5 and the sum is 0, so only the anchored position is left.
  const engine::Vec2 a{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
  return engine::Vec2{r.x + a.x * r.w, r.y + a.y * r.h} + rt->anchoredPosition();
}
}  // namespace

float EndPanelLook::starScale(float t) {
  if (t < 0) return 0;
  // v climbs from -1 to 0 in 0.3 s. At t = 0 the result is 1 - 3.6 + 2.6 = 0, at 0.15 s it is 1 -
  // 0.45 + 0.65 = 1.2, and from 0.3 s on it stays at 1.
  const float u = std::min(1.f, t / 0.3f), c = 2.6f, v = u - 1;
  return 1 + (c + 1) * v * v * v + c * v * v;
}

void EndPanelLook::onEnable() {
  age_ = 0;
  lit_ = {};
  newBestShown_ = false;
  auto* gm = play_.game.get();
  auto* feel = engine().findFirst<BoardFeel>();
  // Without a BoardFeel both counts begin at 0. The min below keeps a start value from lying above
  // its target, so a number never counts down.
  const long long from = feel ? feel->levelStartScore() : 0;
  const long long bestFrom = feel ? feel->levelStartBest() : 0;
  if (gm) {
    if (auto* s = score.get())
      s->start(std::min<long long>(from, gm->Score), gm->Score, kCountFrom, kCountFor, true);
    if (auto* b = best.get())
      b->start(std::min<long long>(bestFrom, gm->BestScore), gm->BestScore, kCountFrom, kCountFor, false);
  }
  if (auto* tag = newBest.get()) tag->setActive(false);
  // Poses the panel at age 0 straight away: stars and trophy start at scale 0 instead of showing
  // at full size until the next frame. It must follow the resets above, which it reads.
  frame(0);
}

void EndPanelLook::frame(float dt) {
  age_ += dt;
  lightStars();
  turnTrophy();
  auto* gm = play_.game.get();
  auto* feel = engine().findFirst<BoardFeel>();
  // Measured against the best from the start of the level, and strictly above it, so equalling the
  // old best is not called out.
  const bool beaten = gm && feel && gm->Score > feel->levelStartBest() && gm->Score > 0;
  // The tag waits until 0.35 + 0.9 = 1.25 s, when the counts have run out.
  if (auto* tag = newBest.get(); tag && beaten && !newBestShown_ && age_ >= kCountFrom + kCountFor) {
    newBestShown_ = true;
    tag->setActive(true);
    if (auto* layer = sparkleLayer.get())
      Flyer::sparkle(*layer, placeIn(*tag), 8, panels::kGold, 40, 320, 0.6f);
  }
  if (auto* tag = newBest.get(); tag && newBestShown_) {
    // Runs in the same call that shows the tag, so it appears small and pops up from there.
    const float s = starScale(age_ - kCountFrom - kCountFor);
    tag->setLocalScale({s, s, 1});
  }
}

void EndPanelLook::lightStars() {
  for (int k = 0; k < 3; ++k) {
    auto* star = stars[size_t(k)].get();
    // Only the stars the panel shows light; the others stay dim slots.
    if (!star || !star->object().activeSelf()) continue;
    // Negative until the star's turn at 0.4, 0.65 or 0.9 s; starScale then gives 0 and the star
    // stays invisible.
    const float t = age_ - starTime(k);
    const float s = starScale(t);
    star->object().setLocalScale({s, s, 1});
    if (t < 0 || lit_[size_t(k)]) continue;
    lit_[size_t(k)] = true;
    SoundManager::PlayAccent("star" + std::to_string(k + 1));
    if (auto* layer = sparkleLayer.get())
      Flyer::sparkle(*layer, placeIn(star->object()), 10, engine::Color::rgb(255, 170, 30), 46, 420, 0.55f);
  }
}

void EndPanelLook::turnTrophy() {
  if (auto* r = rays.get()) {
    // Set from the age rather than added up: 18 degrees a second, a full turn in 20 s.
    r->setLocalRotation(-18 * age_);
    const float s = std::min(1.f, age_ / 0.5f);
    r->setLocalScale({s, s, 1});
  }
  auto* t = trophy.get();
  if (!t) return;
  const float s = starScale(age_ - kTrophyAt);
  t->setLocalScale({s, s, 1});
  // Now and then a twinkle on the cup.
  const int beat = int((age_ - kTrophyAt) / 0.7f);
  // Holds off until the trophy's own 0.3 s pop is over; after that beat changes every 0.7 s, and
  // each new value gives one twinkle.
  if (age_ > kTrophyAt + 0.3f && beat != twinkles_) {
    twinkles_ = beat;
    if (auto* layer = sparkleLayer.get()) {
      // The remainders scatter the twinkles without a random source: beat 2 gives (36, 34), beat 3
      // gives (-51, 71).
      const engine::Vec2 at =
          placeIn(*t) + engine::Vec2{float((beat * 53) % 140 - 70), float((beat * 37) % 120 - 40)};
      Flyer::sparkle(*layer, at, 4, engine::Color::white(), 34, 160, 0.5f);
    }
  }
}

}  // namespace PairuGame
