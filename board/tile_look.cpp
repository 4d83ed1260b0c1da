/*
 * Works out, frame by frame, how far a tile's look is drawn from the tile itself, and which
 * colours and picture it shows. The public calls jolt, tremble and holdFace only record a start
 * time and some state; frame then reads the clock into now_, and the later steps measure from it.
 * The slide offset is turned to match the view, the shake is added unturned, and the sum becomes
 * the visual's local position. The flash and the held picture are written to the images last.
 */
#include "board/tile_look.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/moving.h"
#include "board/pairu_item.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/rect_transform.h"
#include "platform/ui_pass.h"

namespace PairuGame {

namespace {

// Shared by shakeOffset and flash, so the shake and the red fade out together.
constexpr float kJoltSeconds = 0.34f;
constexpr float kFlipMiddle = 0.15f;  // half the tile's "swap" clip
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

float easeInOut(float u) { return u < 0.5f ? 4 * u * u * u : 1 - std::pow(-2 * u + 2, 3.f) / 2; }

engine::Color towards(engine::Color from, engine::Color to, float k) {
  return {from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k, from.a};
}

}  // namespace

// One cell takes 0.20 s; from 3.5 cells on the time stays at 0.4 s.
float TileLook::slideSeconds(float cells) { return std::clamp(0.12f + 0.08f * cells, 0.16f, 0.4f); }

void TileLook::onCreate() {
  tile_ = object().getComponent<PairuItem>();
  mover_ = object().getComponent<Moving>();
  anim_ = object().getComponent<engine::Animator>();
}

void TileLook::jolt() { joltStart_ = engine().time(); }

void TileLook::tremble(float strength, float seconds) {
  trembleStart_ = engine().time();
  trembleStrength_ = strength;
  trembleSeconds_ = seconds;
}

void TileLook::holdFace() {
  auto* image = picture.get();
  if (!image) return;
  // A reshuffle while one flip is still on its first half keeps the face that shows.
  if (heldFace_.empty() || flipSeen_) heldFace_ = image->sprite;
  flipSeen_ = false;
  heldSince_ = engine().time();
}

void TileLook::frame(float dt) {
  now_ = engine().time();
  const engine::Vec3 offset = shownOffset(slideOffset(dt)) + shakeOffset();
  if (auto* v = visual.get()) {
    // The parent's scale multiplies a local position, so the world offset is divided by it first:
    // 10 units at scale 2 become 5.
    const engine::Vec3 scale = object().lossyScale();
    const engine::Vec3 local{scale.x != 0 ? offset.x / scale.x : 0, scale.y != 0 ? offset.y / scale.y : 0, 0};
    v->setLocalPosition(local);
  }
  flash();
  showFace();
}

engine::Vec3 TileLook::shownOffset(engine::Vec3 worldOffset) const {
  // A tile stays upright in a turned view of the board, so what lies under it is not turned
  // with the view: a slide along the world's axes is turned here to run as the board shows it.
  const float length = worldOffset.length();
  if (length <= 0) return worldOffset;
  const engine::Vec2 at = object().position().xy();
  const engine::Vec2 shown =
      engine::shownPoint(engine(), at + worldOffset.xy()) - engine::shownPoint(engine(), at);
  const float shownLength = shown.length();
  // Only the direction is taken from the view; the length stays that of the world offset.
  return shownLength > 0 ? engine::Vec3(shown * (length / shownLength)) : worldOffset;
}

engine::Vec3 TileLook::slideOffset(float /*dt*/) {
  const engine::Vec3 at = object().position();
  const auto* mover = mover_.get();
  // Only gravity moves a tile in play; before it the look simply stays on the tile.
  if (!placed_ || !mover || !mover->enabled()) {
    placed_ = true;
    // Keeping both points on the tile drops a slide under way and makes the next one start from
    // here.
    shown_ = slideTo_ = at;
    slideStart_ = -1;
    return {};
  }
  if ((at - slideTo_).length() > 1e-5f) {
    // From rest, the slide begins only after the hold. A further move during the hold changes the
    // target alone, so the wait is not extended.
    if (slideStart_ < 0) {
      slideFrom_ = shown_;
      slideStart_ = now_ + kSlideHold;
    } else if (now_ >= slideStart_) {
      // Aimed further while on the way: go on from where the look is.
      slideFrom_ = shown_;
      slideStart_ = now_;
    }
    slideTo_ = at;
    const float width = tileWidth();
    slideLength_ = slideSeconds(width > 0 ? (slideTo_ - slideFrom_).length() / width : 1);
  }
  if (slideStart_ < 0) return {};
  if (now_ < slideStart_) {
    shown_ = slideFrom_;
  } else {
    const float u = float(now_ - slideStart_) / slideLength_;
    if (u >= 1) {
      shown_ = slideTo_;
      slideStart_ = -1;
    } else {
      shown_ = slideFrom_ + (slideTo_ - slideFrom_) * easeInOut(u);
    }
  }
  // Right after a move this is the old place minus the new one, which keeps the look where it was.
  return shown_ - at;
}

float TileLook::tileWidth() const {
  const auto* rt = object().builtin<engine::RectTransform>();
  return rt ? rt->size().x * std::fabs(object().lossyScale().x) : 1;
}

engine::Vec3 TileLook::shakeOffset() {
  engine::Vec3 off;
  const float j = float(now_ - joltStart_), t = float(now_ - trembleStart_);
  const bool jolting = j >= 0 && j < kJoltSeconds, trembling = t >= 0 && t < trembleSeconds_;
  if (!jolting && !trembling) return off;
  const float width = tileWidth();
  if (jolting) off.x += 0.07f * width * std::sin(kTwoPi * 15 * j) * (1 - j / kJoltSeconds);
  if (trembling) {
    // The squared fade leaves a quarter of the strength at half time. With trembleSeconds_ at 0
    // trembling is false, so nothing divides by zero.
    const float fade = (1 - t / trembleSeconds_) * (1 - t / trembleSeconds_);
    const float a = trembleStrength_ * width * fade;
    off.x += a * (0.6f * std::sin(71 * t) + 0.4f * std::sin(43 * t + 1.3f));
    off.y += a * (0.6f * std::sin(59 * t + 0.7f) + 0.4f * std::sin(37 * t + 2.1f));
  }
  return off;
}

void TileLook::flash() {
  const float j = float(now_ - joltStart_);
  const float k = j >= 0 && j < kJoltSeconds ? 1 - j / kJoltSeconds : 0;
  // The first frame after a flash still passes, with k at 0, to put the colours back to white and
  // switch the glow off.
  if (k == 0 && !flashing_) return;
  flashing_ = k > 0;
  if (auto* b = box.get()) b->color = towards(engine::Color::white(), {1, 0.36f, 0.36f, 1}, 0.9f * k);
  if (auto* p = picture.get()) p->color = towards(engine::Color::white(), {1, 0.72f, 0.72f, 1}, k);
  if (auto* g = wrongGlow.get()) {
    g->color.a = k;
    g->object().setActive(k > 0);
  }
}

void TileLook::showFace() {
  if (heldFace_.empty()) return;
  auto* image = picture.get();
  auto* tile = tile_.get();
  if (!image || !tile) return;
  auto* a = anim_.get();
  const bool flipping = a && a->stateName() == "swap";
  if (flipping) flipSeen_ = true;
  // The flip may not have started on the frame after holdFace, so the old picture gets 0.1 s of
  // grace. If no flip comes by then, the new one is shown anyway.
  const bool firstHalf = flipping ? a->stateTime() < kFlipMiddle : !flipSeen_ && now_ - heldSince_ < 0.1;
  if (firstHalf) {
    image->sprite = heldFace_;
    return;
  }
  image->sprite = tile->spriteX;
  heldFace_.clear();
  flipSeen_ = false;
}

}  // namespace PairuGame
