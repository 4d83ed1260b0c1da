#include "board/board_prefabs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/draw_line_effect.h"
#include "board/effect_lighning.h"
#include "board/fx_prefabs.h"
#include "board/handle_gameplay.h"
#include "board/link_search.h"
#include "board/moving.h"
#include "board/pairu_item.h"
#include "board/tile_look.h"
#include "platform/box_collider.h"
#include "platform/button.h"
#include "platform/grid_layout.h"
#include "platform/image.h"
#include "platform/line_renderer.h"
#include "platform/rect_transform.h"
#include "platform/upright.h"

namespace PairuGame {

namespace {

using engine::Object;
using engine::Vec2;

Object& child(Object& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 grow = {0, 0}) {
  Object& o = parent.engine().createObject(name, &parent);
  o.addComponent<engine::RectTransform>().set(anchorMin, anchorMax, {0, 0}, grow);
  return o;
}

engine::Image& image(Object& o, const std::string& sprite, bool takesTaps = true) {
  auto& img = o.addComponent<engine::Image>();
  img.sprite = sprite;
  img.raycastTarget = takesTaps;
  return img;
}

// ---- the tile's looks: every clip scales (and fades) the "Visual" child, never the tile
// itself, so the collider keeps its size whatever the animation does.

float easeOutBack(float t) {
  const float c = 1.70158f;
  const float u = t - 1;
  return 1 + (c + 1) * u * u * u + c * u * u;
}

/// How a tile shows at one moment of a clip: the size of its look on each axis, how opaque
/// it is, and how strongly its hint glow shows.
struct Look {
  float scaleX = 1, scaleY = 1, alpha = 1, glow = 0;
};

void setAlpha(Object& visual, const char* part, float alpha) {
  Object* o = visual.findChild(part);
  if (auto* img = o ? o->getComponent<engine::Image>() : nullptr) img->color.a = alpha;
}

void look(Object& tile, const Look& l) {
  Object* visual = tile.findChild("Visual");
  if (!visual) return;
  visual->setLocalScale({l.scaleX, l.scaleY, 1});
  setAlpha(*visual, "imageBox", l.alpha);
  setAlpha(*visual, "itemImage", l.alpha);
  setAlpha(*visual, "hintGlow", l.glow * l.alpha);
}

void look(Object& tile, float scale, float alpha) { look(tile, Look{scale, scale, alpha, 0}); }

/// 0 at both ends of a cycle, 1 half way: a smooth breath.
float breath(float u) { return 0.5f - 0.5f * std::cos(u * 2 * std::numbers::pi_v<float>); }

engine::AnimationClip clip(const std::string& name, float length, bool loop,
                           std::function<void(Object&, float t)> sample) {
  engine::AnimationClip c;
  c.name = name;
  c.length = length;
  c.loop = loop;
  c.sample = std::move(sample);
  return c;
}

std::vector<engine::AnimatorState> tileStates() {
  std::vector<engine::AnimatorState> s;
  s.push_back({"hidden", clip("hidden", 0.01f, false, [](Object& o, float) { look(o, 0, 0); }), ""});
  // Grows in with a small overshoot and fades in over its first half.
  s.push_back({"showup",
               clip("showup", 0.25f, false,
                    [](Object& o, float t) {
                      const float u = std::min(1.f, t / 0.25f);
                      look(o, std::max(0.f, easeOutBack(u)), std::min(1.f, 2 * u));
                    }),
               "idle"});
  s.push_back({"idle", clip("idle", 0.01f, false, [](Object& o, float) { look(o, 1, 1); }), ""});
  s.push_back({"picked",
               clip("picked", 0.12f, false, [](Object& o, float t) { look(o, 1 + 0.08f * (t / 0.12f), 1); }),
               ""});
  // Breathes and glows warm until the mark is taken off, so the pair stands out on a full board.
  s.push_back({"hint",
               clip("hint", 0.8f, true,
                    [](Object& o, float t) {
                      const float b = breath(t / 0.8f);
                      look(o, Look{1 + 0.08f * b, 1 + 0.08f * b, 1, 0.45f + 0.55f * b});
                    }),
               ""});
  // A card flip: edge-on half way, when the reshuffled picture has already been dealt.
  s.push_back(
      {"swap",
       clip("swap", 0.3f, false,
            [](Object& o, float t) {
              const float u = std::min(1.f, t / 0.3f);
              const float turn = std::abs(std::cos(u * std::numbers::pi_v<float>));
              look(o, Look{std::max(0.04f, turn), 1 - 0.08f * std::sin(u * std::numbers::pi_v<float>), 1, 0});
            }),
       "idle"});
  engine::AnimationClip correct = clip("correct", 0.3f, false, [](Object& o, float t) {
    const float u = std::min(1.f, t / 0.3f);
    look(o, u < 0.3f ? 1 + 0.5f * u : 1.15f * (1 - (u - 0.3f) / 0.7f), 1 - u);
  });
  correct.events.push_back({0.3f, "DisableAnimator"});
  s.push_back({"correct", correct, ""});
  return s;
}

std::vector<engine::AnimatorTransition> tileTransitions() {
  std::vector<engine::AnimatorTransition> t;
  auto trigger = [&t](std::string from, std::string to, std::string name) {
    t.push_back({std::move(from), std::move(to), std::move(name), "", true});
  };
  trigger("", "correct", "correct");
  trigger("hidden", "showup", "showup");
  // A tile not yet revealed takes in other triggers without showing itself early.
  for (const char* name : {"swap", "reset", "hint"}) trigger("hidden", "hidden", name);
  // "reset" before "hint": a hint search resets every tile, then marks two of them.
  for (const char* from : {"idle", "picked", "hint", "swap", "showup"}) trigger(from, "idle", "reset");
  for (const char* from : {"idle", "picked", "hint", "swap", "showup"}) {
    trigger(from, "swap", "swap");
    trigger(from, "hint", "hint");
  }
  t.push_back({"idle", "picked", "", "ispicked", true});
  t.push_back({"picked", "idle", "", "ispicked", false});
  return t;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> tileAnimatorController() {
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->states = tileStates();
    c->transitions = tileTransitions();
    return std::shared_ptr<const engine::AnimatorController>(c);
  }();
  return controller;
}

engine::Prefab makeUnlockFxPrefab() { return makeLockShatterPrefab(); }

engine::Prefab makeTilePrefab() {
  return {"PairuItem", [](Object& o) {
            o.addComponent<engine::RectTransform>().setSizeDelta({100, 100});
            // A turned view of the board moves the tile but keeps its picture upright.
            o.addComponent<engine::Upright>();
            Object& visual = child(o, "Visual", {0, 0}, {1, 1});
            Object& box = child(visual, "imageBox", {0, 0}, {1, 1});
            auto& boxImage = image(box, "box_normal_0");
            // The picture's face sits a little above the middle of the box art.
            Object& picture = child(visual, "itemImage", {0.13f, 0.16f}, {0.87f, 0.90f});
            auto& pictureImage = image(picture, "");
            // Shown only by the hint clip, which drives its opacity.
            Object& hintGlow = child(visual, "hintGlow", {0, 0}, {1, 1}, {14, 14});
            image(hintGlow, "fx_hint", false).color.a = 0;
            Object& picked = child(visual, "pickedEffect", {0, 0}, {1, 1}, {10, 10});
            image(picked, "fx_picked", false);
            Object& correct = child(visual, "correctEffect", {0, 0}, {1, 1}, {16, 16});
            image(correct, "fx_correct", false);
            // Shown by the look while the tile flashes red after a wrong pick.
            Object& wrong = child(visual, "wrongGlow", {0, 0}, {1, 1}, {18, 18});
            image(wrong, "fx_frame_glow", false).color = engine::Color::rgb(255, 64, 52);
            wrong.setActive(false);
            // The explosive mark: a badge in the corner and an ember glow round the tile that
            // breathes slowly, so explosive tiles stand out on a full board.
            Object& explosion = child(visual, "explosionObject", {0, 0}, {1, 1});
            Object& ember = child(explosion, "ember", {0, 0}, {1, 1}, {22, 22});
            image(ember, "fx_frame_glow", false).color = engine::Color::rgb(255, 120, 30, 0);
            ember.addComponent<engine::Animator>().controller = emberController();
            Object& badge = child(explosion, "badge", {0.58f, 0.58f}, {0.98f, 0.98f});
            image(badge, "mark_explosive", false);
            explosion.setActive(false);
            // The lock: a chain round the rim and a padlock in the corner, the picture clear.
            Object& locked = child(visual, "lockedObj", {0, 0}, {1, 1});
            image(locked, "mark_locked", false);
            locked.setActive(false);

            auto& button = o.addComponent<engine::Button>();
            o.addComponent<engine::BoxCollider2D>().size = {90, 90};
            auto& anim = o.addComponent<engine::Animator>();
            anim.controller = tileAnimatorController();
            o.addComponent<Moving>().setEnabled(false);
            auto& item = o.addComponent<PairuItem>();
            auto& look = o.addComponent<TileLook>();
            look.visual = &visual;
            look.box = &boxImage;
            look.picture = &pictureImage;
            look.wrongGlow = wrong.getComponent<engine::Image>();
            item.itemImage = &pictureImage;
            item.imageBox = &boxImage;
            for (int k = 0; k < 5; ++k) {
              item.normalSprite.push_back("box_normal_" + std::to_string(k));
              item.pickedSprite.push_back("box_picked_" + std::to_string(k));
            }
            item.pickedEffect = &picked;
            item.correctEffect = &correct;
            item.explosionObject = &explosion;
            item.lockedObj = &locked;
            item.UnlockFX = makeUnlockFxPrefab();
            engine::Ref<PairuItem> self(&item);
            button.onClick = [self] {
              if (auto* tile = self.get()) tile->Pick();
            };
            anim.onEvent = [self](const std::string& event) {
              if (event != "DisableAnimator") return;
              if (auto* tile = self.get()) tile->DisableAnimator();
            };
          }};
}

engine::Prefab makeEmptyCellPrefab() {
  return {"EmptyCell", [](Object& o) {
            o.addComponent<engine::RectTransform>();
            o.addComponent<engine::Upright>();
            image(o, "empty_cell", false);
          }};
}

engine::Prefab makeLineEffectPrefab(const PlayContext& play) {
  return {"LineEffect", [play](Object& o) {
            // A warm line of light along the path with a blue bolt crackling over it.
            // One renderer per segment a link may have, and never fewer than the three named ones.
            std::vector<engine::LineRenderer*> segments;
            for (int k = 0; k < std::max(kLinkSegments, 3); ++k) {
              segments.push_back(&o.addComponent<engine::LineRenderer>());
              segments.back()->color = engine::Color::rgb(255, 206, 84);
            }
            auto& lines = o.addComponent<DrawLineEffect>();
            lines.setPlay(play);
            lines.material = "glow";
            lines.width = 0.09f;
            lines.lr1 = segments[0];
            lines.lr2 = segments[1];
            lines.lr3 = segments[2];
            for (size_t k = 3; k < segments.size(); ++k) lines.moreSegments.emplace_back(segments[k]);
            Object& bolt = o.engine().createObject("Lightning", &o);
            auto& lr = bolt.addComponent<engine::LineRenderer>();
            lr.material = "lightning";
            lr.startWidth = lr.endWidth = 0.09f;
            lr.color = engine::Color::rgb(96, 178, 255);
            auto& lightning = bolt.addComponent<EffectLighning>();
            lightning.setPlay(play);
            lightning.lightning = &lr;
          }};
}

void setupLevelTemplate(engine::Object& levelObj, const LevelTemplate& level,
                        std::vector<std::string> picturePool, const PlayContext& play) {
  if (!levelObj.getComponent<engine::RectTransform>()) levelObj.addComponent<engine::RectTransform>();
  auto* grid = levelObj.getComponent<engine::GridLayout>();
  if (!grid) grid = &levelObj.addComponent<engine::GridLayout>();
  grid->setChildAlignment(engine::GridLayout::Alignment::MiddleCenter);
  grid->setSpacing({0, 0});
  auto* board = levelObj.getComponent<HandleGameplay>();
  if (!board) board = &levelObj.addComponent<HandleGameplay>();
  board->applyTemplate(level);
  board->setPlay(play);
  if (level.itemSprites.empty()) board->itemSprites = std::move(picturePool);
  board->pairuObj = makeTilePrefab();
  board->emptySprite = makeEmptyCellPrefab();
  board->LineEffect = makeLineEffectPrefab(PlayContext{play.game, board});
}

}  // namespace PairuGame
