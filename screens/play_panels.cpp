/*
 * Builds the play scene's panels in code and wires their buttons to the controllers.
 * buildPlayPanels creates the controllers and the HUD first, then packs them into a Build that the
 * panel builders read. The builders store the panels, labels and images they make in fields of the
 * controllers and panel components, which is how later code reaches them. Creation order is also
 * stacking order, so a later group covers an earlier one. Button handlers keep engine::Ref copies
 * and test them at each press, and key handling is added last because it copies the panel fields.
 */
#include "screens/play_panels.h"

#include <string>
#include <utility>

#include "audio/sound_synth.h"
#include "game/game_manager.h"
#include "platform/engine.h"
#include "rewards/video_reward_controller.h"
#include "screens/board_feel.h"
#include "screens/celebration.h"
#include "screens/count_up.h"
#include "screens/end_panel_look.h"
#include "screens/gui_startgame.h"
#include "screens/gui_success.h"
#include "screens/gui_ui.h"
#include "screens/home_widgets.h"
#include "screens/loading.h"
#include "screens/menu_manager.h"
#include "screens/panel_look.h"
#include "screens/panel_widgets.h"
#include "screens/pause_menu.h"
#include "screens/pause_when_away.h"
#include "screens/play_hud.h"
#include "screens/play_keys.h"
#include "screens/shop_panel.h"
#include "screens/ui_factory.h"
#include "screens/video_offer_panel.h"

namespace PairuGame {

using engine::Object;
using engine::Vec2;

namespace {

// Anchors as fractions of the parent with y pointing up: offsets from kTop are negative to go down
// into the box, offsets from kBottom positive to go up.
const Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f};
const Vec2 kButton{380, 120};

/// What every panel builder needs: the engine, the controllers and the HUD its buttons call,
/// the screen's shape.
struct Build {
  engine::Engine& e;
  MenuManager& menu;
  engine::Ref<MenuManager> menuRef;
  bool landscape;
  // A reference to the caller's context, and Build itself is a local of buildPlayPanels. A handler
  // that outlives the build must therefore copy what it needs (a Ref, `play.game`) and not capture
  // the Build.
  const PlayContext& play;
  engine::Ref<VideoRewardController> rewards;
  engine::Ref<GUI_UI> hud;
};

/// A button handler that calls `handler` on the live controller.
std::function<void()> call(const Build& b, void (MenuManager::*handler)()) {
  // Captures a copy of the Ref and the method pointer, never `b`, which is gone by the time a
  // button is pressed. With the controller destroyed, the press does nothing.
  return [ref = b.menuRef, handler] {
    if (auto* m = ref.get()) (m->*handler)();
  };
}

// Body text of a box: long messages (a mode's, a translation's) wrap and shrink instead of
// running past the box.
engine::Label& bodyText(const Build& b, Object& box, const std::string& name, const std::string& text,
                        Vec2 pos, Vec2 size, float fontSize) {
  engine::Label& label = panels::addText(b.e, box, name, text, kCentre, pos, size, fontSize);
  label.wordWrap = true;
  label.shrinkToFit = true;
  return label;
}

// Common start of the titled panels: callers fill the box afterwards through boxOf. The title is
// 80 units narrower than the box (820 in a 900 box). The panel is returned already inactive, so
// nothing shows until a controller switches it on.
Object& titledPanel(const Build& b, Object& group, const std::string& name, const std::string& title,
                    Vec2 size) {
  Object& panel = panels::makePanel(b.e, group, name, size);
  // The name "Title" is looked up again in buildPlayPanels, for the out-of-moves panel.
  panels::addText(b.e, panels::boxOf(panel), "Title", title, kTop, {0, -90}, {size.x - 80, 80}, 64);
  panel.setActive(false);
  return panel;
}

// Two buttons side by side at the foot of a box.
void buttonPair(const Build& b, Object& box, std::pair<std::string, std::function<void()>> left,
                const std::string& leftSprite, std::pair<std::string, std::function<void()>> right,
                const std::string& rightSprite) {
  // Offsets of -180 and 180 put the buttons 360 apart; at 320 wide that leaves a gap of 40, and
  // the pair takes 680 in all, within the 880 of the narrowest box using it.
  const Vec2 size{320, 120};
  // The caption doubles as the object's name. addPlayKeys lists buttons by these same strings
  // ("NEXT", "RESTART", "SWAP"), so a changed caption has to be changed there too.
  panels::makePillButton(b.e, box, left.first, left.first, kBottom, {-180, 110}, size, leftSprite,
                         std::move(left.second));
  panels::makePillButton(b.e, box, right.first, right.first, kBottom, {180, 110}, size, rightSprite,
                         std::move(right.second));
}

void buildStartPanel(const Build& b, Object& group) {
  // The shared title is left blank because the mode label below takes its place, at y -100 against
  // the title's -90.
  Object& panel = titledPanel(b, group, "GUI_StartUI", "", {900, 720});
  Object& box = panels::boxOf(panel);
  auto& start = panel.addComponent<GUI_STARTGAME>();
  start.setPlay(b.play);
  start.mode = &panels::addText(b.e, box, "mode", "", kTop, {0, -100}, {820, 80}, 60);
  start.level = &panels::addText(b.e, box, "level", "", kTop, {0, -200}, {820, 70}, 54, panels::kAmber);
  start.message = &bodyText(b, box, "message", "", {0, -20}, {780, 240}, 40);
  // Named "Play" but captioned "PLAY": the key table in addPlayKeys uses the name, so the caption
  // can change freely.
  panels::makePillButton(b.e, box, "Play", "PLAY", kBottom, {0, 120}, {420, 140}, "button_green",
                         call(b, &MenuManager::PlayGame));
  b.menu.GUI_StartUI = &panel;
}

// The score and best score of an end panel, counted up by `look`, with the new-best tag.
void scoreLines(const Build& b, Object& box, EndPanelLook& look, float y) {
  const engine::Color caption{0.45f, 0.34f, 0.25f, 1};
  // Parallel arrays: index 0 is the score in the left column, index 1 the best score in the right
  // one. The loop writes each new CountUp into the matching field of `look`, so both arrays must
  // keep the same order.
  engine::Ref<CountUp>* counts[] = {&look.score, &look.best};
  const char* names[] = {"Score", "Best"};
  for (int k = 0; k < 2; ++k) {
    const float x = k == 0 ? -190.f : 190.f;
    panels::addText(b.e, box, std::string(names[k]) + "Caption", k == 0 ? "SCORE" : "BEST", kCentre,
                    {x, y + 36}, {320, 40}, 32, caption);
    engine::Label& value = panels::addText(b.e, box, std::string(names[k]) + "Value", "000000000", kCentre,
                                           {x, y - 10}, {340, 60}, 52, panels::kInk);
    auto& count = value.object().addComponent<CountUp>();
    count.label = &value;
    *counts[k] = &count;
  }
  // Sits in the best score's column (x 190), below its value: with y = 0 the value is at -10 and
  // the tag at -62. It starts hidden, and `look` keeps the object so it can be shown.
  engine::Label& tag =
      panels::addText(b.e, box, "NewBest", "NEW BEST!", kCentre, {190, y - 62}, {300, 44}, 36, panels::kBest);
  tag.outlineColor = engine::Color::white();
  tag.outlineWidth = 3;
  look.newBest = &tag.object();
  tag.object().setActive(false);
}

void buildSuccessPanel(const Build& b, Object& group) {
  Object& panel = titledPanel(b, group, "GUI_Success", "LEVEL COMPLETE!", {900, 900});
  // The pointer is used unchecked, so this relies on makePanel having put a PanelLook on the
  // panel.
  panel.getComponent<PanelLook>()->whoosh = true;
  Object& box = panels::boxOf(panel);
  auto& success = panel.addComponent<GUI_Success>();
  success.setPlay(b.play);
  auto& look = panel.addComponent<EndPanelLook>();
  look.setPlay(b.play);
  look.sparkleLayer = &box;
  // The star images are shared by two components: GUI_Success holds them as Star1 to Star3,
  // EndPanelLook as an array in the same left-to-right order.
  engine::Ref<engine::Image>* stars[] = {&success.Star1, &success.Star2, &success.Star3};
  for (int k = 0; k < 3; ++k) {
    // Gives (-200, -280), (0, -250) and (200, -280): an arc with the middle star 30 units higher.
    Vec2 pos{(k - 1) * 200.f, k == 1 ? -250.f : -280.f};
    // The faint slot stays visible and marks a star not earned. The gold star is created after it
    // at the same place, so it covers the slot once switched on.
    Object& slot = ui::makeRect(b.e, box, "Slot" + std::to_string(k + 1), kTop, pos, {170, 170});
    ui::addImage(slot, "icon_star", engine::Color{0.55f, 0.45f, 0.35f, 0.35f});
    Object& star = ui::makeRect(b.e, box, "Star" + std::to_string(k + 1), kTop, pos, {170, 170});
    *stars[k] = &ui::addImage(star, "icon_star", panels::kGold);
    // Reads the reference assigned just above, so the two lines cannot be swapped.
    look.stars[size_t(k)] = *stars[k];
    star.setActive(false);
  }
  scoreLines(b, box, look, 0);
  // Order matters: the loop below names index 0 "swapReward" and index 1 "hintsReward", so icon,
  // field and name must stay in step.
  std::pair<const char*, engine::Ref<engine::Image>*> rewards[] = {{"icon_swap", &success.swapReward},
                                                                   {"icon_hint", &success.hintsReward}};
  for (int k = 0; k < 2; ++k) {
    Object& reward = ui::makeRect(b.e, box, k == 0 ? "swapReward" : "hintsReward", kCentre,
                                  {(k == 0 ? -110.f : 110.f), -140}, {110, 110});
    *rewards[k].second = &ui::addImage(reward, "circle_fill", engine::Color::rgb(74, 144, 226));
    ui::addImage(ui::makeFill(b.e, reward, "Icon", 20), rewards[k].first).raycastTarget = false;
    // The icon and the "+1" are children of the disc, so switching the one reward object on or off
    // carries them along.
    panels::addText(b.e, reward, "Plus", "+1", {1, 0}, {10, 0}, {90, 60}, 48, panels::kInk);
    reward.setActive(false);
  }
  buttonPair(b, box, {"HOME", call(b, &MenuManager::Home)}, "button_blue",
             {"NEXT", call(b, &MenuManager::Next)}, "button_green");
  b.menu.GUI_Success = &panel;
}

// The mode-complete panel: a trophy before turning rays, the score and best, and the way on.
void buildWinPanel(const Build& b, Object& group) {
  Object& panel = titledPanel(b, group, "GUI_WIN", "MODE COMPLETE!", {900, 940});
  panel.getComponent<PanelLook>()->whoosh = true;
  Object& box = panels::boxOf(panel);
  auto& look = panel.addComponent<EndPanelLook>();
  look.setPlay(b.play);
  look.sparkleLayer = &box;
  // Created before the trophy at the same position, so the trophy draws on top. `look` gets the
  // two as separate objects, which lets the rays turn without the trophy.
  Object& rays = ui::makeRect(b.e, box, "Rays", kTop, {0, -300}, {480, 480});
  ui::addImage(rays, "fx_rays", engine::Color::rgb(255, 196, 60, 200)).raycastTarget = false;
  look.rays = &rays;
  Object& trophy = ui::makeRect(b.e, box, "Trophy", kTop, {0, -300}, {260, 260});
  ui::addImage(trophy, "icon_trophy").raycastTarget = false;
  look.trophy = &trophy;
  bodyText(b, box, "Text", "You cleared every level of this mode!", {0, -50}, {800, 60}, 38);
  scoreLines(b, box, look, -150);
  buttonPair(b, box, {"HOME", call(b, &MenuManager::Home)}, "button_blue",
             {"RESTART", call(b, &MenuManager::Restart)}, "button_orange");
  b.menu.GUI_WIN = &panel;
}

// One layout for both lost-level panels. `field` is the MenuManager reference that receives the
// panel, so the caller decides which ending it stands for. The label name "Text" is looked up
// later by buildPlayPanels.
void buildEndPanel(const Build& b, Object& group, const std::string& name, const std::string& title,
                   const std::string& text, engine::Ref<Object>& field) {
  Object& panel = titledPanel(b, group, name, title, {880, 600});
  panel.getComponent<PanelLook>()->whoosh = true;
  Object& box = panels::boxOf(panel);
  bodyText(b, box, "Text", text, {0, 40}, {800, 150}, 40);
  buttonPair(b, box, {"HOME", call(b, &MenuManager::Home)}, "button_blue",
             {"RESTART", call(b, &MenuManager::Restart)}, "button_orange");
  field = &panel;
}

void buildCantLinkPanel(const Build& b, Object& group) {
  Object& panel = titledPanel(b, group, "GUI_CantLinkItems", "NO MORE LINKS", {880, 640});
  Object& box = panels::boxOf(panel);
  bodyText(b, box, "Text", "No pair can be linked.\nShuffle the board?", {0, 90}, {800, 130}, 40);
  panels::addText(b.e, box, "SwapsCaption", "Swaps left:", kCentre, {-60, -30}, {300, 60}, 40);
  b.menu.swapCantLinkUI =
      &panels::addText(b.e, box, "swapCantLinkUI", "0", kCentre, {110, -30}, {120, 70}, 56, panels::kAmber);
  engine::Ref<Object> self(&panel);
  // Goes through the same GUI_UI::Swap as the S key. The panel is hidden afterwards whatever Swap
  // did, and even if the HUD is gone.
  auto swap = [self, hudRef = b.hud] {
    if (auto* hud = hudRef.get()) hud->Swap();
    setShown(self, false);
  };
  buttonPair(b, box, {"HOME", call(b, &MenuManager::Home)}, "button_blue", {"SWAP", swap}, "button_green");
  b.menu.GUI_CantLinkItems = &panel;
}

// A video offer stays up until it is closed or its reward granted, so a video that fails to
// come leaves the player with the close button rather than a halted clock.
void buildVideoOffer(const Build& b, Object& group, const std::string& name, const std::string& title,
                     const std::string& text, const std::string& kind, engine::Ref<Object>& field) {
  Object& panel = titledPanel(b, group, name, title, {860, 620});
  auto& offer = panel.addComponent<VideoOfferPanel>();
  // The same string tags the panel and is passed to ShowRewardVideo by the button, so the offer
  // and the requested reward agree: "Swap" or "Hint".
  offer.kind = kind;
  Object& box = panels::boxOf(panel);
  bodyText(b, box, "Text", text, {0, 60}, {780, 150}, 40);
  panels::makePillButton(b.e, box, "Watch", "WATCH", kBottom, {0, 120}, {420, 130}, "button_green",
                         [kind, rewardsRef = b.rewards] {
                           if (auto* rewards = rewardsRef.get()) rewards->ShowRewardVideo(kind);
                         });
  engine::Ref<Object> self(&panel);
  panels::makeRoundButton(b.e, box, "Close", "icon_close", {1, 1}, {-20, -20}, 100,
                          engine::Color::rgb(229, 57, 53),
                          [self, rewardsRef = b.rewards, game = b.play.game] {
                            // Closing normally goes through the rewards controller. If that is
                            // gone, the game is resumed directly, so play does not stay halted
                            // behind a closed panel; the panel is hidden in either case.
                            if (auto* rewards = rewardsRef.get()) {
                              rewards->CloseMenuAds();
                            } else if (auto* gm = game.get()) {
                              gm->ResumePlay();
                            }
                            setShown(self, false);
                          });
  field = &panel;
}

// A counter of the pause face: the stock's icon with its number, where SetData can move it.
Object& pauseCounter(const Build& b, Object& face, const std::string& name, const std::string& icon, float x,
                     engine::Ref<engine::Label>& count) {
  // Anchored to the face's top left corner. The callers' x of 65 and 165 put the 90-wide discs 100
  // apart, leaving 10 between them.
  Object& counter = ui::makeRect(b.e, face, name, {0, 1}, {x, -80}, {90, 90});
  ui::addImage(counter, "circle_fill", engine::Color::rgb(74, 144, 226)).raycastTarget = false;
  ui::addImage(ui::makeFill(b.e, counter, "Icon", 18), icon).raycastTarget = false;
  // `count` is a field of the HUD, so the HUD holds the number shown on the pause face and can
  // update it with its own.
  count = &panels::addBadge(b.e, counter, "Count", {1, 0}, 52);
  return counter;
}

// Expects a child named "Icon" that carries an Image, and checks neither. Use it just on buttons
// built that way, as the music and sound buttons are.
engine::Image& iconOf(Object& button) { return *button.findChild("Icon")->getComponent<engine::Image>(); }

// Resume calls MenuManager::Pause, the method the board's pause keys also call, so that method has
// to work in both directions.
void buildPauseFace(const Build& b, Object& box, PauseMenu& pause, GUI_UI& hud) {
  // Inset, so the counters' places keep clear of the box's rounded corner.
  Object& face = ui::makeFill(b.e, box, "PauseFace", 40);
  panels::addText(b.e, face, "Title", "PAUSED", kTop, {0, -50}, {500, 80}, 64);
  pause.swapsObj = &pauseCounter(b, face, "swapsObj", "icon_swap", 65, hud.swapPause);
  pause.hintsObj = &pauseCounter(b, face, "hintsObj", "icon_hint", 165, hud.hintsPause);
  // The buttons start below the lowest place the aspect rule gives the counters (y -220).
  panels::makePillButton(b.e, face, "Resume", "RESUME", kCentre, {0, 95}, {440, 130}, "button_green",
                         call(b, &MenuManager::Pause));
  panels::makePillButton(b.e, face, "Restart", "RESTART", kCentre, {0, -55}, kButton, "button_orange",
                         call(b, &MenuManager::Restart));
  panels::makePillButton(b.e, face, "Home", "HOME", kCentre, {0, -195}, kButton, "button_blue",
                         call(b, &MenuManager::Home));
  const engine::Color disc = engine::Color::rgb(74, 144, 226);
  // The sprite name is read from the menu while building, so `musicOn` and `soundOn` must be set
  // by then.
  Object& music = panels::makeRoundButton(b.e, face, "Music", b.menu.musicOn, kBottom, {-170, 70}, 120, disc,
                                          call(b, &MenuManager::TurnMusic));
  Object& sound = panels::makeRoundButton(b.e, face, "Sound", b.menu.soundOn, kBottom, {0, 70}, 120, disc,
                                          call(b, &MenuManager::TurnSound));
  // Hands the menu the icon images, not the buttons, so a new sprite replaces the picture and
  // leaves the disc alone.
  b.menu.Music = &iconOf(music);
  b.menu.Sound = &iconOf(sound);
  engine::Ref<PauseMenu> ref(&pause);
  panels::makeRoundButton(b.e, face, "Shop", "icon_shop", kBottom, {170, 70}, 120, panels::kOrange, [ref] {
    if (auto* p = ref.get()) p->ShopButton();
  });
  pause.pauseMenu = &face;
}

// Uses makePanel directly because two faces share this box, pause and shop, and the pause face
// brings its own title. `b.rewards` is dereferenced here, so the controller must be alive during
// the build.
void buildPausePanel(const Build& b, Object& group, GUI_UI& hud, const std::string& surveyApiKey) {
  Object& panel = panels::makePanel(b.e, group, "GUI_Pause", {900, 960});
  auto& pause = panel.addComponent<PauseMenu>();
  buildPauseFace(b, panels::boxOf(panel), pause, hud);
  buildShopFace(b.e, panels::boxOf(panel), pause, surveyApiKey, b.play, *b.rewards);
  panel.setActive(false);
  b.menu.GUI_Pause = &panel;
}

Object& makeGroup(const Build& b, Object& canvas, const std::string& name) {
  return ui::makeFill(b.e, canvas, name);
}

void buildLoading(const Build& b, Object& canvas) {
  // The negative inset makes the overlay reach 400 units past the canvas on each side, so its
  // edges stay out of sight.
  Object& overlay = ui::makeFill(b.e, canvas, "Loading", -400);
  ui::addImage(overlay, "", homeui::palette::night);
  overlay.addComponent<Loading>().text = &homeui::makeLoadingFace(b.e, overlay);
  overlay.setActive(false);
  // addPlayKeys copies this field as the key blocker, so it has to be set before that call.
  b.menu.Loading = &overlay;
}

}  // namespace

void buildPlayPanels(engine::Engine& e, Object& canvas, const PlayContext& play,
                     const std::string& surveyApiKey) {
  const auto& device = e.device();
  // Decided once, at build time: turning the screen later does not change the layout. A square
  // screen counts as portrait.
  const bool landscape = device.screenWidth > device.screenHeight;
  Object& controller = e.createObject("MenuManager", &canvas);
  auto& menu = controller.addComponent<MenuManager>();
  menu.setPlay(play);
  auto& rewards = controller.addComponent<VideoRewardController>();
  rewards.setPlay(play);
  rewards.soundReward = findClip(makeEffectClips(), "soundReward");
  // Must come before the panels: they draw over the HUD, their buttons call it, and the pause face
  // fills its label fields.
  GUI_UI& hud = buildHud(e, canvas, menu, rewards, play, landscape);
  Build b{e, menu, engine::Ref<MenuManager>(&menu), landscape, play, &rewards, &hud};
  // The field takes the HUD's object, not the GUI_UI component.
  menu.GUI_UI = &hud.object();
  // Copied from the HUD, so it is valid only after buildHud has filled it in.
  rewards.AddTimeMenu = hud.AddTimeMenu;

  // Created between the HUD and the panel groups, so the celebration plays over the board and HUD
  // but beneath any open panel.
  Object& party = ui::makeFill(e, canvas, "Celebration");
  auto& feel = party.addComponent<BoardFeel>();
  feel.setPlay(play);
  feel.celebration = &party.addComponent<Celebration>();

  Object& starts = makeGroup(b, canvas, "PopUp2");
  buildStartPanel(b, starts);
  buildPausePanel(b, starts, hud, surveyApiKey);
  buildVideoOffer(b, starts, "GUI_VideoAdsLives", "OUT OF SWAPS", "Watch a video\nto get one more swap.",
                  "Swap", menu.GUI_VideoAdsLives);
  buildVideoOffer(b, starts, "GUI_VideoAdsHints", "OUT OF HINTS", "Watch a video\nto get one more hint.",
                  "Hint", menu.GUI_VideoAdsHints);

  // After "PopUp2", so a level-end panel covers a start, pause or offer panel still open. The
  // entries in addPlayKeys follow the same order, topmost first; reordering the groups means
  // reordering that list.
  Object& ends = makeGroup(b, canvas, "PopUp1");
  buildSuccessPanel(b, ends);
  buildWinPanel(b, ends);
  buildEndPanel(b, ends, "GUI_OutOfSwap", "OUT OF MOVES", "You are out of moves.\nTry the level again!",
                menu.GUI_OutOfSwap);
  buildEndPanel(b, ends, "GUI_ShowRunOutOfTime", "TIME'S UP!", "The clock ran out.",
                menu.GUI_ShowRunOutOfTime);
  buildCantLinkPanel(b, ends);
  buildLoading(b, canvas);
  if (auto* outOfSwap = menu.GUI_OutOfSwap.get()) {
    Object& box = panels::boxOf(*outOfSwap);
    // Gives BoardFeel the title and text of the out-of-moves panel alone. The lookups are
    // unchecked, so the names "Title" and "Text" must match those given by titledPanel and
    // buildEndPanel.
    feel.runEndTitle = box.findChild("Title")->getComponent<engine::Label>();
    feel.runEndText = box.findChild("Text")->getComponent<engine::Label>();
  }
  // Last, since they name the panels built above.
  controller.addComponent<PauseWhenAway>().setPlay(play);
  // Without a pause panel carrying a PauseMenu no key handling is added at all, since addPlayKeys
  // needs its pause and shop faces.
  if (auto* pause = menu.GUI_Pause ? menu.GUI_Pause->getComponent<PauseMenu>() : nullptr)
    addPlayKeys(e, controller, menu, hud, *pause, play);
}

}  // namespace PairuGame
