/*
 * Shows a score text and folds numeric texts of one frame, parent and colour into a single label.
 * SetText records the frame, number and place, then looks among its siblings for a label to join;
 * that one adds the points and moves, while the newcomer turns transparent. The object must
 * therefore have its parent and position before SetText is called. After that, frame() ages, lifts
 * and scales the label.
 */
#include "game/floating_text.h"

#include <algorithm>
#include <charconv>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/rect_transform.h"

namespace PairuGame {

namespace {

// "+N" as N; false for any other text.
bool plusNumber(const std::string& text, long long& n) {
  if (text.size() < 2 || text[0] != '+') return false;
  const char* end = text.data() + text.size();
  // The whole text must be used up: "+12" gives 12, while "+12x" stops at the x and fails.
  auto [ptr, ec] = std::from_chars(text.data() + 1, end, n);
  return ec == std::errc() && ptr == end;
}

engine::Vec2 middleOf(const std::vector<engine::Vec2>& points) {
  engine::Vec2 sum;
  for (engine::Vec2 p : points) sum = sum + p;
  return points.empty() ? sum : sum * (1.f / float(points.size()));
}

float popScale(float age) {
  // Starts at 0.55, overshoots to about 1.08 near 0.12 s and settles at 1 from 0.22 s on, where u
  // is capped and v is 0.
  const float u = std::min(1.f, age / 0.22f), c = 2.4f, v = u - 1;
  return 0.55f + 0.45f * (1 + (c + 1) * v * v * v + c * v * v);
}

}  // namespace

FloatingText* FloatingText::leaderOfThisFrame(engine::Color color) {
  engine::Object* parent = object().parent();
  if (!parent || !numeric_) return nullptr;
  for (auto& child : parent->children()) {
    if (child.get() == &object()) continue;
    auto* other = child->getComponent<FloatingText>();
    // Followers are passed over, so a third text joins the visible first label and not the hidden
    // second.
    if (other && other->frame_ == frame_ && other->numeric_ && !other->follower_ && other->base_ == color)
      return other;
  }
  return nullptr;
}

void FloatingText::take(const FloatingText& other, long long points) {
  sum_ += points;
  points_.push_back(other.object().position().xy());
  const engine::Vec2 at = placeGroup ? placeGroup(points_) : middleOf(points_);
  object().setPosition({at.x, at.y, object().position().z});
  if (auto* rt = object().getComponent<engine::RectTransform>())
    rt->setAnchoredPosition(object().localPosition().xy());
  if (auto* label = floatingText.get()) label->text = "+" + std::to_string(sum_);
}

void FloatingText::SetText(const std::string& text, engine::Color color) {
  base_ = color;
  age_ = 0;
  frame_ = engine().frameCount();
  numeric_ = plusNumber(text, sum_);
  points_ = {object().position().xy()};
  if (auto* label = floatingText.get()) {
    label->color = color;
    label->text = text;
  }
  // Comes last, because the search compares the frame and number set above.
  if (FloatingText* leader = leaderOfThisFrame(color)) {
    leader->take(*this, sum_);
    follower_ = true;
    if (auto* label = floatingText.get()) label->color.a = 0;
  }
}

void FloatingText::frame(float dt) {
  age_ += dt;
  engine::Vec3 p = object().position();
  p.y += riseSpeed * dt;
  object().setPosition(p);
  // In with a pop; at the end of its life it swells a little and is gone. It never fades
  // through half-tones, so it keeps its colour (and its rim) as long as it shows.
  const float out = std::clamp((age_ - (fadeTime - kPopOut)) / kPopOut, 0.f, 1.f);
  // With fadeTime 1 and kPopOut 0.15, `out` stays 0 until 0.85 s and reaches 1 at 1 s, for a final
  // scale of 1.3.
  const float s = popScale(age_) * (1 + 0.3f * out);
  object().setLocalScale({s, s, 1});
  auto* label = floatingText.get();
  // A follower leaves here, or the next line would give its label its alpha back.
  if (!label || follower_) return;
  label->color = {base_.r, base_.g, base_.b, age_ < fadeTime ? base_.a : 0.f};
}

}  // namespace PairuGame
