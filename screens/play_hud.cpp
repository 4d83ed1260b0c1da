#include "screens/play_hud.h"

#include <algorithm>
#include <memory>
#include <string>

#include "game/combo.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "game/ui_stars_manager.h"
#include "platform/animator.h"
#include "platform/rect_transform.h"
#include "rewards/video_reward_controller.h"
#include "screens/clock_look.h"
#include "screens/combo_look.h"
#include "screens/gui_ui.h"
#include "screens/menu_manager.h"
#include "screens/panel_widgets.h"
#include "screens/star_bar_look.h"
#include "screens/ui_factory.h"

namespace PairuGame {

using engine::Object;
using engine::Vec2;

namespace {

/// Where one HUD element goes: a point of the screen and an offset from it.
struct Spot {
  Vec2 anchor;
  Vec2 pos;
};

/// The HUD's arrangement: a top and a bottom band in portrait, a left and a right column in
/// landscape, so the board keeps the middle of the screen either way.
struct HudLayout {
  Spot pause, level, scoreCaption, score, bestCaption, best, stars, mode, combo, callout, clockBar, clockText,
      hint, swap;
  float starBarWidth;
  float modeWidth;  ///< of the mode's chip
  float clockBarWidth;
  float levelWidth;
  float textWidth;  ///< of the score, best and clock labels
  float scoreFont;
};

HudLayout portraitLayout() {
  const Vec2 top{0.5f, 1}, bottom{0.5f, 0};
  return {.pause = {{0, 1}, {90, -90}},
          .level = {top, {0, -70}},
          .scoreCaption = {top, {-190, -138}},
          .score = {top, {-190, -182}},
          .bestCaption = {top, {190, -138}},
          .best = {top, {190, -182}},
          // The mode's chip and the star bar share a row, centred as a pair.
          .stars = {top, {182, -262}},
          .mode = {top, {-292, -262}},
          // Matching the pause button in the other corner, clear of the best score.
          .combo = {{1, 1}, {-90, -90}},
          .callout = {top, {0, -350}},
          .clockBar = {bottom, {0, 170}},
          .clockText = {bottom, {0, 100}},
          .hint = {{0, 0}, {120, 135}},
          .swap = {{1, 0}, {-120, 135}},
          .starBarWidth = 560,
          .modeWidth = 340,
          .clockBarWidth = 420,
          .levelWidth = 440,
          .textWidth = 320,
          .scoreFont = 50};
}

HudLayout landscapeLayout() {
  // Each column is 280 units wide (the board is shown between them); its elements stand on
  // the column's middle line.
  const Vec2 topLeft{0, 1}, topRight{1, 1}, bottomRight{1, 0};
  const float left = 140, right = -140;
  return {.pause = {topLeft, {left, -90}},
          .level = {topLeft, {left, -192}},
          .scoreCaption = {topLeft, {left, -330}},
          .score = {topLeft, {left, -372}},
          .bestCaption = {topLeft, {left, -440}},
          .best = {topLeft, {left, -482}},
          .stars = {topLeft, {left, -570}},
          .mode = {topLeft, {left, -264}},
          .combo = {topRight, {right, -110}},
          // Over the board's top edge (the columns are too narrow for the words), low enough
          // that the words rise and swell without leaving the screen.
          .callout = {{0.5f, 1}, {0, -130}},
          .clockBar = {{1, 0.5f}, {right, 70}},
          .clockText = {{1, 0.5f}, {right, 0}},
          .hint = {bottomRight, {right, 330}},
          .swap = {bottomRight, {right, 140}},
          .starBarWidth = 240,
          .modeWidth = 250,
          .clockBarWidth = 240,
          .levelWidth = 270,
          .textWidth = 270,
          .scoreFont = 44};
}

engine::Label& hudText(engine::Engine& e, Object& hud, const std::string& name, const std::string& text,
                       Spot s, Vec2 size, float font, engine::Color color = engine::Color::white()) {
  return panels::addText(e, hud, name, text, s.anchor, s.pos, size, font, color);
}

// The star bar. The rules' bar is an empty rectangle that fills from its left edge by its
// horizontal scale; a rounded bar inside the frame shows it, cut at the same level.
Object& makeStarBar(engine::Engine& e, Object& hud, Spot s, float width, UI_StarsManager& stars) {
  const float height = 40, starSize = 30;
  Object& bar = ui::makeRect(e, hud, "StarBarFrame", s.anchor, s.pos, {width, height});
  ui::addImage(bar, "bar_bg");
  Object& rulesBar = e.createObject("StarBar", &bar);
  auto& rt = rulesBar.addComponent<engine::RectTransform>();
  rt.setPivot({0, 0.5f});
  rt.set({0, 0.5f}, {0, 0.5f}, {4, 0}, {width - 8, height - 14});
  stars.StarBar = &rulesBar;
  Object& shown = ui::makeFill(e, bar, "StarBarFill", 5);
  auto& fill = ui::addImage(shown, "bar_fill_tint", panels::kGold);
  fill.fillMethod = engine::FillMethod::Horizontal;
  fill.fillAmount = 0;
  fill.raycastTarget = false;
  auto& look = bar.addComponent<StarBarLook>();
  look.bar = &rulesBar;
  look.fill = &fill;
  // Unlit stars are solid slate, so the fill passing under them does not show through.
  stars.colorDisable = engine::Color::rgb(92, 102, 140);
  look.lit = stars.colorEnable;
  const float marks[] = {0.3f, 0.65f, 0.98f};
  engine::Ref<engine::Image>* icons[] = {&stars.Star1, &stars.Star2, &stars.Star3};
  for (int k = 0; k < 3; ++k) {
    // A lit star is twice its size: the last one keeps inside the frame even then.
    const float x = std::min(marks[k] * width, width - starSize - 2);
    Object& glow = ui::makeRect(e, bar, "StarGlow" + std::to_string(k + 1), {0, 0.5f}, {x, 0},
                                {starSize * 3.4f, starSize * 3.4f});
    auto& halo = ui::addImage(glow, "fx_glow", engine::Color::rgb(255, 214, 90, 0));
    halo.raycastTarget = false;
    look.glows[size_t(k)] = &halo;
    Object& star =
        ui::makeRect(e, bar, "Star" + std::to_string(k + 1), {0, 0.5f}, {x, 0}, {starSize, starSize});
    auto& img = ui::addImage(star, "icon_star", stars.colorDisable);
    img.raycastTarget = false;
    *icons[k] = &img;
    look.stars[size_t(k)] = &img;
  }
  return bar;
}

/// How the HUD tells which mode is played: the colour of its button on the home screen, a
/// mark and its name.
struct ModeSign {
  const char* name;
  const char* icon;
  engine::Color color;
};

ModeSign modeSign(GameMode mode) {
  const engine::Color green = engine::Color::rgb(47, 154, 56), blue = engine::Color::rgb(46, 139, 220),
                      red = engine::Color::rgb(201, 47, 45);
  switch (mode) {
    case GameMode::ClassicEasy: return {"CLASSIC EASY", "icon_more", green};
    case GameMode::ClassicMedium: return {"CLASSIC MEDIUM", "icon_more", blue};
    case GameMode::ClassicHard: return {"CLASSIC HARD", "icon_more", red};
    case GameMode::Gravity: return {"GRAVITY", "icon_gravity", engine::Color::rgb(0, 128, 118)};
    case GameMode::Explosion: return {"EXPLOSION", "mark_explosive", red};
    case GameMode::TimeChallenge: return {"TIME CHALLENGE", "icon_clock", panels::kOrange};
    case GameMode::NoMistake: return {"NO MISTAKE", "icon_rate", blue};
  }
  return {"", "icon_more", blue};
}

/// A chip in the mode's colour with its mark and name, white on the colour (3.5:1 or more).
void makeModeChip(engine::Engine& e, Object& hud, Spot s, float width, GameMode mode) {
  const ModeSign sign = modeSign(mode);
  const float height = 56;
  Object& chip = ui::makeRect(e, hud, "ModeChip", s.anchor, s.pos, {width, height});
  ui::addImage(chip, "pill", sign.color).raycastTarget = false;
  Object& mark =
      ui::makeRect(e, chip, "Mark", {0, 0.5f}, {height * 0.62f, 0}, {height * 0.6f, height * 0.6f});
  ui::addImage(mark, sign.icon).raycastTarget = false;
  auto& name = panels::addText(e, chip, "ModeSign", sign.name, {0.5f, 0.5f}, {height * 0.42f, 0},
                               {width - height * 1.3f, height * 0.7f}, 27, engine::Color::white());
  name.shrinkToFit = true;
}

std::shared_ptr<const engine::AnimatorController> comboPop() {
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    engine::AnimationClip idle{.name = "idle", .length = 1, .loop = true, .sample = nullptr, .events = {}};
    engine::AnimationClip pop{.name = "combo",
                              .length = 0.25f,
                              .loop = false,
                              .sample =
                                  [](Object& o, float t) {
                                    // A quick pop that settles back, big enough to catch the eye.
                                    float u = t / 0.25f;
                                    float s = 1 + 0.25f * (1 - u) * (1 - u);
                                    o.setLocalScale({s, s, 1});
                                  },
                              .events = {}};
    c->states = {{"Idle", idle, ""}, {"Pop", pop, "Idle"}};
    c->transitions = {{.from = "", .to = "Pop", .trigger = "combo", .flag = "", .flagValue = true}};
    return std::shared_ptr<const engine::AnimatorController>(std::move(c));
  }();
  return controller;
}

Object& makeComboMeter(engine::Engine& e, Object& hud, const HudLayout& layout, const PlayContext& play) {
  const float size = 120;
  const Spot s = layout.combo;
  // The glow stands beside the meter, under it, rather than on it: the meter pops at every
  // pair, and a soft picture this large drawn at a new size each frame of the pop costs a
  // software target more than the rest of the HUD.
  Object& glow = ui::makeRect(e, hud, "ComboGlow", s.anchor, s.pos, {size * 1.7f, size * 1.7f});
  auto& halo = ui::addImage(glow, "fx_glow", engine::Color::clear());
  halo.raycastTarget = false;
  glow.setActive(false);
  Object& meter = ui::makeRect(e, hud, "Combo", s.anchor, s.pos, {size, size});
  auto& combo = meter.addComponent<Combo>();
  combo.setPlay(play);
  meter.addComponent<engine::Animator>().controller = comboPop();
  // Everything drawn sits on a face of its own, which the look shows and hides.
  Object& face = ui::makeFill(e, meter, "Face");
  auto& look = meter.addComponent<ComboLook>();
  look.setPlay(play);
  look.face = &face;
  look.glow = &halo;
  ui::addImage(ui::makeFill(e, face, "Disc"), "circle_fill", engine::Color{0, 0, 0, 0.45f}).raycastTarget =
      false;
  Object& ring = ui::makeFill(e, face, "circleTimer");
  auto& circle = ui::addImage(ring, "circle_fill", engine::Color::rgb(255, 140, 0));
  circle.fillMethod = engine::FillMethod::Radial360;
  circle.raycastTarget = false;
  combo.circleTimer = &circle;
  look.ring = &circle;
  Object& inner = ui::makeFill(e, face, "Inner", 12);
  ui::addImage(inner, "circle_fill", engine::Color::rgb(40, 48, 86)).raycastTarget = false;
  combo.combo = &panels::addText(e, face, "Count", "0", {0.5f, 0.5f}, {0, 10}, {size, 52}, 48, panels::kGold);
  look.count = combo.combo;
  look.caption = &panels::addText(e, face, "Caption", "COMBO", {0.5f, 0.5f}, {0, -24}, {size - 30, 22}, 17,
                                  engine::Color::white());
  look.calloutLayer = &hud;
  look.calloutAnchor = layout.callout.anchor;
  look.calloutAt = layout.callout.pos;
  face.setActive(false);
  meter.setActive(false);
  return meter;
}

void buildAddTimeMenu(engine::Engine& e, Object& hud, GUI_UI& gui,
                      engine::Ref<VideoRewardController> rewardsRef, const PlayContext& play) {
  Object& panel = panels::makePanel(e, hud, "AddTimeMenu", {820, 620});
  Object& box = panels::boxOf(panel);
  panels::addText(e, box, "Title", "TIME'S UP!", {0.5f, 1}, {0, -90}, {700, 80}, 68);
  panels::addText(e, box, "Offer", "Watch a video for\n201 more seconds?", {0.5f, 1}, {0, -230}, {740, 130},
                  42);
  panels::makePillButton(e, box, "Accept", "+201 s", {0.5f, 0}, {0, 250}, {460, 130}, "button_green",
                         [rewardsRef] {
                           if (auto* rewards = rewardsRef.get()) rewards->ShowRewardVideo("Time");
                         });
  engine::Ref<Object> offer(&panel);
  panels::makePillButton(e, box, "Refuse", "NO THANKS", {0.5f, 0}, {0, 100}, {400, 110}, "button_red",
                         [offer, rewardsRef, game = play.game] {
                           if (auto* rewards = rewardsRef.get()) {
                             rewards->NoAddTimeButton();
                           } else {
                             setShown(offer, false);
                             if (auto* gm = game.get()) gm->OutOfTime();
                           }
                         });
  gui.AddTimeMenu = &panel;
  panel.setActive(false);
}

void buildStockButton(engine::Engine& e, Object& hud, const std::string& name, const std::string& icon,
                      Spot s, engine::Color disc, engine::Ref<engine::Label>& count,
                      std::function<void()> onClick) {
  Object& button =
      panels::makeRoundButton(e, hud, name, icon, s.anchor, s.pos, 150, disc, std::move(onClick));
  count = &panels::addBadge(e, button, "Count", {1, 1}, 64);
}

}  // namespace

GUI_UI& buildHud(engine::Engine& e, Object& canvas, MenuManager& menu, VideoRewardController& rewards,
                 const PlayContext& play, bool landscape) {
  const HudLayout L = landscape ? landscapeLayout() : portraitLayout();
  Object& hud = ui::makeFill(e, canvas, "GUI_UI");
  auto& gui = hud.addComponent<GUI_UI>();
  gui.setPlay(play);
  gui.setMenu(menu);
  auto& stars = hud.addComponent<UI_StarsManager>();
  stars.setPlay(play);
  engine::Ref<MenuManager> menuRef(&menu);
  engine::Ref<GUI_UI> guiRef(&gui);

  panels::makeRoundButton(e, hud, "PauseButton", "icon_pause", L.pause.anchor, L.pause.pos, 120,
                          engine::Color::rgb(74, 144, 226), [menuRef] {
                            if (auto* m = menuRef.get()) m->Pause();
                          });
  gui.level = &hudText(e, hud, "level", "Level 1", L.level, {L.levelWidth, 70}, 60, panels::kGold);
  gui.level->shrinkToFit = true;
  const engine::Color caption{1, 1, 1, 0.7f};
  hudText(e, hud, "ScoreCaption", "SCORE", L.scoreCaption, {L.textWidth, 36}, 30, caption);
  gui.score = &hudText(e, hud, "score", "000000000", L.score, {L.textWidth, 56}, L.scoreFont);
  hudText(e, hud, "BestCaption", "BEST", L.bestCaption, {L.textWidth, 36}, 30, caption);
  gui.bestScore = &hudText(e, hud, "bestScore", "000000000", L.best, {L.textWidth, 56}, L.scoreFont);
  makeStarBar(e, hud, L.stars, L.starBarWidth, stars);
  makeModeChip(e, hud, L.mode, L.modeWidth, GlobalValue::gameMode);

  Object& clock =
      ui::makeRect(e, hud, "TimerBarFrame", L.clockBar.anchor, L.clockBar.pos, {L.clockBarWidth, 44});
  ui::addImage(clock, "bar_bg");
  Object& clockFill = ui::makeFill(e, clock, "timerBar");
  auto& clockLook = clock.addComponent<ClockLook>();
  clockLook.setPlay(play);
  auto& clockImage = ui::addImage(clockFill, "bar_fill_tint", clockLook.calm);
  clockImage.fillMethod = engine::FillMethod::Horizontal;
  clockImage.raycastTarget = false;
  gui.timerBar = &clockImage;
  gui.timer = &hudText(e, hud, "timer", "---", L.clockText, {L.textWidth, 64}, 56);
  clockLook.bar = &clockImage;
  clockLook.number = gui.timer;

  buildStockButton(e, hud, "HintButton", "icon_hint", L.hint, engine::Color::rgb(67, 160, 71), gui.hint,
                   [guiRef] {
                     if (auto* g = guiRef.get()) g->Hint();
                   });
  buildStockButton(e, hud, "SwapButton", "icon_swap", L.swap, panels::kOrange, gui.swap, [guiRef] {
    if (auto* g = guiRef.get()) g->Swap();
  });
  gui.Combo = &makeComboMeter(e, hud, L, play);
  buildAddTimeMenu(e, hud, gui, &rewards, play);
  return gui;
}

}  // namespace PairuGame
