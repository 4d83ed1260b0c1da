/*
 * Builds the board's short effects, whose motion is computed from clip time instead of being
 * stored. The lock and blast builders create named children, and their clips find those children
 * by name to move, scale and fade them, so the names on both sides must agree. The zap has no
 * children and fades its own line. These three destroy themselves on their animator's "end" event,
 * while the ember loops on an object made elsewhere. Controllers are built once and shared, so a
 * sampler must take whatever differs between instances from the object it is given.
 */
#include "board/fx_prefabs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/image.h"
#include "platform/line_renderer.h"
#include "platform/object.h"
#include "platform/rect_transform.h"

namespace PairuGame {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;

// Fast at first, then slowing: half the time covers 0.875 of the way.
float easeOut(float u) { return 1 - (1 - u) * (1 - u) * (1 - u); }

/// A piece of an effect: a picture that starts at `start` (a fraction of the effect's size from
/// its centre), flies at `velocity` (fractions per second) under `gravity`, turns at `spin`
/// degrees a second and fades out over the last part of the clip.
struct Piece {
  // The name is the key samplePieces looks up, so it must be unique within one effect.
  std::string name, sprite;
  Vec2 start, velocity;
  float spin = 0;
  Vec2 size;  ///< fractions of the effect's width
  Color color = Color::white();
};

// Sets no size or place for the piece; samplePieces does that on each sample.
Object& addPiece(Object& root, const Piece& p) {
  Object& o = root.engine().createObject(p.name, &root);
  auto& rt = o.addComponent<engine::RectTransform>();
  rt.set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1});
  auto& img = o.addComponent<engine::Image>();
  img.sprite = p.sprite;
  img.color = p.color;
  img.raycastTarget = false;
  return o;
}

/// Places and fades every piece `t` seconds into a clip of `length` seconds.
void samplePieces(Object& root, const std::vector<Piece>& pieces, float t, float length, float gravity) {
  const auto* rt = root.getComponent<engine::RectTransform>();
  const Vec2 size = rt ? rt->size() : Vec2{100, 100};
  // Full strength for the first 45% of the clip, then a straight fade: a 0.6 s clip starts to dim
  // at 0.27 s.
  const float fade = std::clamp((length - t) / (length * 0.55f), 0.f, 1.f);
  for (const Piece& p : pieces) {
    Object* o = root.findChild(p.name);
    if (!o) continue;
    // The place is worked out from t alone, not added up frame by frame, so uneven frames cause no
    // drift. The lock's body at 0.6 s stands at 0.14 + 0.36 - 0.576 = -0.076 of the width, a
    // little below the centre.
    const Vec2 at = p.start + p.velocity * t + Vec2{0, -0.5f * gravity * t * t};
    // Both axes use the width, so flight paths and pieces keep their proportions when the effect
    // is not square.
    o->setLocalPosition({at.x * size.x, at.y * size.x, 0});
    o->setLocalRotation(p.spin * t);
    if (auto* prt = o->getComponent<engine::RectTransform>())
      prt->setSizeDelta({p.size.x * size.x, p.size.y * size.x});
    if (auto* img = o->getComponent<engine::Image>()) img->color.a = p.color.a * fade;
  }
}

/// A ring or flash that grows from `from` to `to` times the effect's size and fades.
void sampleGrow(Object& root, const char* name, float t, float delay, float length, float from, float to,
                float alpha) {
  Object* o = root.findChild(name);
  if (!o) return;
  // Before the delay u is held at 0 and the picture stays invisible. The blast's "Echo" at 0.29 s
  // has u = (0.29 - 0.09) / 0.4 = 0.5, which gives scale 0.1 + 0.7 * 0.875 = 0.7125 and alpha
  // 0.35.
  const float u = std::clamp((t - delay) / length, 0.f, 1.f);
  const float s = from + (to - from) * easeOut(u);
  o->setLocalScale({s, s, 1});
  if (auto* img = o->getComponent<engine::Image>()) img->color.a = t < delay ? 0 : alpha * (1 - u);
}

engine::AnimatorController oneClip(const std::string& name, float length,
                                   std::function<void(Object&, float)> f) {
  engine::AnimatorController c;
  engine::AnimationClip clip;
  clip.name = name;
  clip.length = length;
  clip.sample = std::move(f);
  c.states.push_back({name, clip, ""});
  return c;
}

// Removes the effect when its clip ends.
void playOnce(Object& o, std::shared_ptr<const engine::AnimatorController> controller) {
  auto& anim = o.addComponent<engine::Animator>();
  anim.controller = std::move(controller);
  // Capturing the object by reference fits here because the animator holding this callback is a
  // component of that same object.
  anim.onEvent = [&o](const std::string& event) {
    if (event == "end") o.engine().destroy(o);
  };
}

Object& addGrower(Object& root, const char* name, const char* sprite, Color color) {
  Object& o = root.engine().createObject(name, &root);
  // Stretched over the parent, so that scale 1 in sampleGrow means the effect's full size.
  o.addComponent<engine::RectTransform>().stretch();
  auto& img = o.addComponent<engine::Image>();
  img.sprite = sprite;
  img.color = color;
  // Starts invisible, so nothing flashes at full size before the first sample sets scale and
  // alpha.
  img.color.a = 0;
  img.raycastTarget = false;
  return o;
}

// A value in -1..1 that depends only on `k` and `salt`, so every blast looks the same.
float spread(int k, int salt) {
  uint32_t h = uint32_t(k) * 0x9E3779B1u ^ uint32_t(salt) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  // The low 16 bits map 0 to -1 and 65535 to 1. The unsigned products above may wrap, which is
  // well defined.
  return float(h & 0xFFFF) / 32767.5f - 1;
}

std::vector<Piece> lockPieces() {
  const Color steel = Color::rgb(226, 232, 244);
  // The padlock sits in the tile's top-left corner (see the lock mark).
  std::vector<Piece> p{
      {"Shackle", "fx_lock_shackle", {-0.19f, 0.23f}, {-0.5f, 1.5f}, 320, {0.4f, 0.4f}},
      {"Body", "fx_lock_body", {-0.19f, 0.14f}, {-0.3f, 0.6f}, -170, {0.4f, 0.4f}},
  };
  for (int k = 0; k < 10; ++k) {
    const float a = float(k) * kPi / 5 + 0.3f;
    const Vec2 d{std::cos(a), std::sin(a)};
    // Sets the links along a square of half side 0.38 instead of a circle. Toward a corner that
    // would be about 0.54, so the cap of 0.52 below rounds the corners off. The larger of the two
    // parts of a unit vector is at least 0.7, so the divisor cannot be zero.
    const float reach = 0.38f / std::max(std::fabs(d.x), std::fabs(d.y));
    p.push_back({"Link" + std::to_string(k),
                 "",
                 d * std::min(reach, 0.52f),
                 d * 1.3f + Vec2{0, 0.4f},
                 (k % 2 ? 420.f : -380.f),
                 {0.15f, 0.07f},
                 steel});
  }
  return p;
}

std::vector<Piece> blastEmbers() {
  std::vector<Piece> p;
  for (int k = 0; k < 14; ++k) {
    // Spaces the embers evenly around the circle and shifts each by at most 0.25 radians. The
    // different salts keep angle, speed, size and spin from varying in step.
    const float a = float(k) * 2 * kPi / 14 + 0.25f * spread(k, 1);
    // Ranges from 0.4 to 1.1 effect widths per second.
    const float speed = 0.75f + 0.35f * spread(k, 2);
    const Color c = k % 3 == 0 ? Color::rgb(255, 244, 190) : Color::rgb(255, 150 + 40 * (k % 2), 50);
    const float s = 0.08f + 0.03f * spread(k, 3);
    p.push_back({"Ember" + std::to_string(k),
                 "fx_spark",
                 {0, 0},
                 Vec2{std::cos(a), std::sin(a)} * speed,
                 180 * spread(k, 4),
                 {s, s},
                 c});
  }
  return p;
}

}  // namespace

engine::Prefab makeLockShatterPrefab() {
  return {"UnlockFX", [](Object& o) {
            o.addComponent<engine::RectTransform>().set({0, 0}, {1, 1}, {0, 0}, {30, 30});
            addGrower(o, "Flash", "fx_ring", Color::rgb(255, 232, 150));
            // Must be static: the clip's lambda uses the list without capturing it, and the shared
            // controller outlives this call.
            static const std::vector<Piece> pieces = lockPieces();
            for (const Piece& p : pieces) addPiece(o, p);
            static const auto controller = std::make_shared<const engine::AnimatorController>(
                oneClip("shatter", 0.6f, [](Object& fx, float t) {
                  sampleGrow(fx, "Flash", t, 0, 0.35f, 0.45f, 1.25f, 0.9f);
                  samplePieces(fx, pieces, t, 0.6f, 3.2f);
                }));
            playOnce(o, controller);
          }};
}

engine::Prefab makeBlastPrefab(float cell) {
  return {"BlastFX", [cell](Object& o) {
            // For a cell of 100 units the effect is 320 wide, and its "Ring" ends at 1.2 times
            // that, 384. The shared clip does not know the cell size and reads the width from this
            // rectangle.
            o.addComponent<engine::RectTransform>().setSizeDelta({cell * 3.2f, cell * 3.2f});
            addGrower(o, "Flash", "fx_glow", Color::rgb(255, 226, 150));
            addGrower(o, "Ring", "fx_ring", Color::rgb(255, 176, 64));
            addGrower(o, "Echo", "fx_ring", Color::rgb(255, 236, 190));
            static const std::vector<Piece> embers = blastEmbers();
            for (const Piece& p : embers) addPiece(o, p);
            static const auto controller = std::make_shared<const engine::AnimatorController>(
                oneClip("blast", 0.7f, [](Object& fx, float t) {
                  sampleGrow(fx, "Flash", t, 0, 0.3f, 0.35f, 1.0f, 1);
                  sampleGrow(fx, "Ring", t, 0, 0.45f, 0.15f, 1.2f, 1);
                  sampleGrow(fx, "Echo", t, 0.09f, 0.4f, 0.1f, 0.8f, 0.7f);
                  samplePieces(fx, embers, t, 0.7f, 0.9f);
                }));
            playOnce(o, controller);
          }};
}

engine::Prefab makeZapPrefab(engine::Vec3 from, engine::Vec3 to) {
  return {"ZapFX", [from, to](Object& o) {
            auto& line = o.addComponent<engine::LineRenderer>();
            line.material = "lightning";
            line.startWidth = line.endWidth = 0.07f;
            line.color = Color::rgb(255, 190, 90);
            // Only x and y of the two ends are used; the depth is fixed at 10, the same as the
            // link's lightning.
            line.positions = {{from.x, from.y, 10}, {to.x, to.y, 10}};
            static const auto controller = std::make_shared<const engine::AnimatorController>(
                oneClip("zap", 0.32f, [](Object& fx, float t) {
                  // The divisor repeats the clip length above; the two must change together for
                  // the bolt to reach zero exactly at the end.
                  if (auto* lr = fx.getComponent<engine::LineRenderer>()) lr->color.a = 1 - t / 0.32f;
                }));
            playOnce(o, controller);
          }};
}

std::shared_ptr<const engine::AnimatorController> emberController() {
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    engine::AnimationClip clip;
    clip.name = "ember";
    clip.length = 1.6f;
    clip.loop = true;
    clip.sample = [](Object& glow, float t) {
      // Runs from 0 at the start to 1 at 0.8 s and back to 0 at 1.6 s, so the loop joins without a
      // jump. Alpha thus swings between 0.45 and 1, and the scale between 1 and 1.04.
      const float b = 0.5f - 0.5f * std::cos(t / 1.6f * 2 * kPi);
      if (auto* img = glow.getComponent<engine::Image>()) img->color.a = 0.45f + 0.55f * b;
      const float s = 1 + 0.04f * b;
      glow.setLocalScale({s, s, 1});
    };
    c->states.push_back({"ember", clip, ""});
    return std::shared_ptr<const engine::AnimatorController>(c);
  }();
  return controller;
}

}  // namespace PairuGame
