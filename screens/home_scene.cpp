#include "screens/home_scene.h"

#include <array>
#include <functional>
#include <string>

#include "audio/sound_manager.h"
#include "game/app_config.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "screens/about_line.h"
#include "screens/home_back_key.h"
#include "screens/home_keys.h"
#include "screens/home_menu.h"
#include "screens/home_widgets.h"
#include "screens/key_focus.h"
#include "screens/loading.h"
#include "screens/panel_keys.h"
#include "screens/reset.h"
#include "screens/ui_factory.h"

namespace PairuGame {
namespace {

using engine::Object;
using engine::Ref;
using engine::Vec2;
namespace palette = homeui::palette;

/// A point of the screen (`anchor`, fractions of the canvas) and an offset from it.
struct Spot {
  Vec2 anchor, pos;
};

/// Where the parts of the home screen stand in each orientation (UI units).
struct HomeLayout {
  Vec2 reference;  ///< the canvas's reference resolution
  Spot logo;       ///< the logo's centre
  Vec2 logoSize;
  Vec2 menuAnchor;  ///< centre of the mode buttons
  Spot tray;        ///< centre of the tray of round buttons with their captions
  Spot panel;       ///< centre of the Classic and Arcade boxes
  Vec2 panelSize;
};

// The tray stands on the credit card at the foot of the screen, whatever the screen's height;
// in portrait the sub-panels hang under the logo, so a short screen does not push them over it.
const HomeLayout kPortrait{.reference = {1080, 1920},
                           .logo = {{0.5f, 0.8f}, {0, 0}},
                           .logoSize = {880, 309},
                           .menuAnchor = {0.5f, 0.5f},
                           .tray = {{0.5f, 0}, {0, 384}},
                           .panel = {{0.5f, 0.8f}, {0, -605}},
                           .panelSize = {820, 860}};
const HomeLayout kLandscape{.reference = {1920, 1080},
                            .logo = {{0.27f, 1}, {0, -205}},
                            .logoSize = {700, 246},
                            .menuAnchor = {0.745f, 0.5f},
                            .tray = {{0.27f, 0}, {0, 384}},
                            .panel = {{0.745f, 0.5f}, {0, 0}},
                            .panelSize = {760, 840}};

/// The tray of round buttons: a row of switches over a row of links out of the game.
constexpr Vec2 kTraySize{880, 440};
constexpr float kTrayButton = 124;
constexpr float kTopRow = 121, kBottomRow = -79;

/// Everything the buttons of the scene act on; the handlers hold weak references only.
struct HomeParts {
  engine::Engine& e;
  const HomeLayout& layout;
  Ref<HomeMenu> menu;
  Ref<Reset> reset;
  Ref<Object> resetConfirm;
};

/// A handler that calls `fn` on the menu while it is alive.
std::function<void()> onMenu(const HomeParts& parts, void (HomeMenu::*fn)()) {
  return [menu = parts.menu, fn] {
    if (auto* m = menu.get()) (m->*fn)();
  };
}

void clickSound() { SoundManager::PlayClick(); }

/// Hides `from` and shows `to`, with the click every menu button makes.
std::function<void()> swapFaces(Ref<Object> from, Ref<Object> to) {
  return [from, to] {
    clickSound();
    if (auto* f = from.get()) f->setActive(false);
    if (auto* t = to.get()) t->setActive(true);
  };
}

void makeModeButtons(HomeParts& parts, Object& face, Ref<Object> classic, Ref<Object> arcade) {
  ui::makeTextButton(parts.e, face, "ClassicButton", "CLASSIC", parts.layout.menuAnchor, {0, 110}, {640, 170},
                     "button_green", swapFaces(&face, classic));
  ui::makeTextButton(parts.e, face, "ArcadeButton", "ARCADE", parts.layout.menuAnchor, {0, -100}, {640, 170},
                     "button_orange", swapFaces(&face, arcade));
}

/// A round button of the tray with its caption under it, in the tray's ink.
homeui::RoundButton trayButton(HomeParts& parts, Object& tray, const std::string& name,
                               const std::string& icon, const std::string& caption, Vec2 pos,
                               engine::Color color, std::function<void()> onClick) {
  auto button = homeui::makeRoundButton(parts.e, tray, name, icon, {0.5f, 0.5f}, pos, kTrayButton, color,
                                        std::move(onClick));
  auto& text = homeui::makeText(parts.e, button.object, "Caption", caption, {0.5f, 0}, {0, -24}, {200, 36},
                                27, palette::ink);
  text.shrinkToFit = true;
  return button;
}

Object& makeTray(HomeParts& parts, Object& face) {
  Object& tray =
      ui::makeRect(parts.e, face, "Tray", parts.layout.tray.anchor, parts.layout.tray.pos, kTraySize);
  // A light card under the buttons, so their captions read on every background.
  ui::addImage(tray, "panel", engine::Color{1, 1, 1, 0.82f}).raycastTarget = false;
  return tray;
}

void makeSwitchRow(HomeParts& parts, Object& tray, HomeMenu& menu) {
  const float y = kTopRow;
  auto music = trayButton(parts, tray, "MusicButton", menu.musicOn, "MUSIC", {-210, y}, palette::grape,
                          onMenu(parts, &HomeMenu::TurnMusic));
  auto sound = trayButton(parts, tray, "SoundButton", menu.soundOn, "SOUND", {0, y}, palette::grape,
                          onMenu(parts, &HomeMenu::TurnSound));
  menu.Music = &music.icon;
  menu.Sound = &sound.icon;
  auto rotate =
      trayButton(parts, tray, "RotateButton", "icon_rotate", "ROTATE", {210, y}, palette::grape, {});
  // One turn at a time: a second press before the new scene loads would turn the screen
  // back while the first load still goes ahead.
  rotate.object.getComponent<engine::Button>()->onClick =
      [menu = parts.menu, button = Ref<engine::Button>(rotate.object.getComponent<engine::Button>())] {
        auto* m = menu.get();
        if (!m) return;
        auto before = m->engine().device().orientation;
        m->RotateScreenBtn();
        if (auto* b = button.get(); b && m->engine().device().orientation != before) b->interactable = false;
      };
}

void makeLinkRow(HomeParts& parts, Object& tray) {
  const float y = kBottomRow;
  trayButton(parts, tray, "RateButton", "icon_rate", "RATE", {-305, y}, palette::sky,
             onMenu(parts, &HomeMenu::RateGame));
  trayButton(parts, tray, "MoreGamesButton", "icon_more", "MORE GAMES", {-102, y}, palette::sky,
             onMenu(parts, &HomeMenu::MoreGame));
  trayButton(parts, tray, "FacebookButton", "icon_social_a", "FACEBOOK", {102, y}, palette::sky,
             onMenu(parts, &HomeMenu::Facebook));
  trayButton(parts, tray, "TwitterButton", "icon_social_b", "TWITTER", {305, y}, palette::sky,
             onMenu(parts, &HomeMenu::Twitter));
}

/// Erasing every mode's progress is kept apart from the everyday buttons, in the top corner,
/// and asks before it erases.
void makeEraseButton(HomeParts& parts, Object& face) {
  Object& pill = ui::makeRect(parts.e, face, "ResetButton", {1, 1}, {-200, -62}, {360, 76});
  ui::addImage(pill, "pill", engine::Color{1, 1, 1, 0.86f});
  ui::addButton(pill, swapFaces(nullptr, parts.resetConfirm));
  Object& icon = ui::makeRect(parts.e, pill, "Icon", {0, 0.5f}, {44, 0}, {44, 44});
  ui::addImage(icon, "icon_reset", palette::eraseInk).raycastTarget = false;
  homeui::makeText(parts.e, pill, "Caption", "ERASE PROGRESS", {0.5f, 0.5f}, {24, 0}, {270, 40}, 28,
                   palette::eraseInk)
      .shrinkToFit = true;
}

struct ModeEntry {
  const char* name;
  const char* text;
  const char* sprite;
  void (HomeMenu::*open)();
};

/// A sub-panel: a box with a title, one button per mode and a way back to the main face.
Object& makeModePanel(HomeParts& parts, Object& canvas, const std::string& name, const std::string& title,
                      const ModeEntry (&modes)[3], Ref<Object> face) {
  Object& panel = ui::makeFill(parts.e, canvas, name);
  Vec2 size = parts.layout.panelSize;
  Object& box = ui::makeRect(parts.e, panel, "Box", parts.layout.panel.anchor, parts.layout.panel.pos, size);
  ui::addImage(box, "panel");
  homeui::makeText(parts.e, box, "Title", title, {0.5f, 1}, {0, -110}, {size.x - 240, 120}, 84, palette::ink);
  for (int i = 0; i < 3; ++i)
    ui::makeTextButton(parts.e, box, modes[i].name, modes[i].text, {0.5f, 0.5f}, {0, 130.f - 190.f * i},
                       {660, 150}, modes[i].sprite, onMenu(parts, modes[i].open));
  homeui::makeRoundButton(parts.e, box, "BackButton", "icon_back", {0, 1}, {105, -105}, 110, palette::grape,
                          swapFaces(&panel, face));
  return panel;
}

Object& makeResetConfirm(HomeParts& parts, Object& canvas) {
  Object& veil = ui::makePanel(parts.e, canvas, "ResetConfirm", {860, 640});
  Object& box = *veil.findChild("Box");
  homeui::makeText(parts.e, box, "Title", "ERASE PROGRESS?", {0.5f, 1}, {0, -110}, {780, 110}, 72,
                   palette::eraseInk);
  homeui::makeText(parts.e, box, "Message", "Levels, scores, hints and swaps\nof every mode will be lost.",
                   {0.5f, 0.5f}, {0, 40}, {780, 180}, 46, palette::ink);
  auto close = [confirm = Ref<Object>(&veil)] {
    if (auto* c = confirm.get()) c->setActive(false);
  };
  ui::makeTextButton(parts.e, box, "EraseButton", "ERASE", {0.5f, 0}, {-195, 120}, {340, 130}, "button_red",
                     [reset = parts.reset, close] {
                       if (auto* r = reset.get()) r->ResetAll();
                       close();
                     });
  ui::makeTextButton(parts.e, box, "KeepButton", "KEEP", {0.5f, 0}, {195, 120}, {340, 130}, "button_green",
                     [close] {
                       clickSound();
                       close();
                     });
  veil.setActive(false);
  return veil;
}

Object& makeLoadingOverlay(engine::Engine& e, Object& canvas) {
  Object& overlay = ui::makeFill(e, canvas, "Loading");
  // Opaque, so that no button shows through it as if it could still be pressed; the veil
  // also takes every tap while the play scene loads.
  ui::addImage(overlay, "", palette::night);
  auto& label = homeui::makeLoadingFace(e, overlay);
  label.object().addComponent<Loading>().text = &label;
  return overlay;
}

void applyConfig(HomeMenu& menu, const AppConfig& cfg) {
  if (!cfg.facebookLink.empty()) menu.faceBookLink = cfg.facebookLink;
  if (!cfg.twitterLink.empty()) menu.twitterLink = cfg.twitterLink;
  menu.storeAddress = cfg.storeAddress;
  menu.storeScheme = cfg.storeScheme;
  menu.packageId = cfg.packageId;
  menu.developerName = cfg.developerName;
}

/// Tab, the arrows and Enter over the open face's buttons; the back key is HomeBackKey's.
/// The layers that take the keys, topmost first: the keys card, the reset question, the two
/// sub-panels and the main face.
void addKeys(Object& holder, std::array<Ref<Object>, 5> layers, Object& loading) {
  auto& focus = holder.addComponent<KeyFocus>();
  auto& keys = holder.addComponent<PanelKeys>();
  keys.focus = &focus;
  keys.blocker = &loading;
  // The question over everything, and its safe answer first.
  keys.entries = {{layers[0], "CloseButton", ""},
                  {layers[1], "KeepButton", ""},
                  {layers[2], "EasyButton", ""},
                  {layers[3], "NoMistakeButton", ""},
                  {layers[4], "ClassicButton", ""}};
}

}  // namespace

namespace {

constexpr ModeEntry kClassicModes[3] = {
    {"EasyButton", "EASY", "button_green", &HomeMenu::OpenClassicEasy},
    {"MediumButton", "MEDIUM", "button_blue", &HomeMenu::OpenClassicMedium},
    {"HardButton", "HARD", "button_red", &HomeMenu::OpenClassicHard},
};
constexpr ModeEntry kArcadeModes[3] = {
    {"NoMistakeButton", "NO MISTAKE", "button_blue", &HomeMenu::OpenArcadeNoMistake},
    {"ExplosionButton", "EXPLOSION", "button_red", &HomeMenu::OpenArcadeExplosion},
    {"TimeChallengeButton", "TIME CHALLENGE", "button_orange", &HomeMenu::OpenArcadeTimeChallenge},
};

Object& makeVersionLabel(engine::Engine& e, Object& canvas, HomeMenu& menu) {
  // The tile art's credit and the version, in ink on one light card: it reads on every one
  // of the backgrounds, the pale ones included.
  Object& card = ui::makeRect(e, canvas, "Version", {0.5f, 0}, {0, 84}, {1010, 116});
  ui::addImage(card, "pill", engine::Color{1, 1, 1, 0.82f}).raycastTarget = false;
  auto& about =
      homeui::makeText(e, card, "About", aboutLine(), {0.5f, 0.5f}, {0, 24}, {960, 40}, 26, palette::ink);
  about.shrinkToFit = true;
  auto& label = homeui::makeText(e, card, "Text", "", {0.5f, 0.5f}, {0, -22}, {240, 48}, 36, palette::ink);
  menu.version = &label;
  return card;
}

/// The scene's own objects that are not UI: the sound, the menu controller and the reset.
HomeMenu& makeControllers(engine::Engine& e, Ref<Reset>& reset) {
  e.createObject("SoundManager").addComponent<SoundManager>().useBuiltInClips();
  auto& menu = e.createObject("HomeMenu").addComponent<HomeMenu>();
  applyConfig(menu, loadAppConfig(defaultAppConfigPath()));
  reset = &e.createObject("Reset").addComponent<Reset>();
  return menu;
}

}  // namespace

void buildHomeScene(engine::Engine& engine, bool landscape) {
  // The screen's shape wins over the scene's name: the game's Home button always asks for
  // the portrait scene, also while the screen stands in landscape.
  const auto& device = engine.device();
  bool wide =
      device.screenWidth == device.screenHeight ? landscape : device.screenWidth > device.screenHeight;
  const HomeLayout& layout = wide ? kLandscape : kPortrait;
  ui::makeCamera(engine, palette::camera);
  Ref<Reset> reset;
  HomeMenu& menu = makeControllers(engine, reset);
  HomeParts parts{engine, layout, &menu, reset, nullptr};

  Object& canvas = ui::makeCanvas(engine);
  canvas.getComponent<engine::Canvas>()->setReferenceResolution(layout.reference);
  homeui::makeBackground(engine, canvas);
  Object& logo = ui::makeRect(engine, canvas, "Logo", layout.logo.anchor, layout.logo.pos, layout.logoSize);
  ui::addImage(logo, "logo").raycastTarget = false;

  // Built first and filled afterwards, so that every button can name the faces it opens.
  // Before the sub-panels, so that on a short screen an open panel covers the foot lines.
  makeVersionLabel(engine, canvas, menu);
  Object& face = ui::makeFill(engine, canvas, "UI");
  Object& classic = makeModePanel(parts, canvas, "Classic", "CLASSIC", kClassicModes, &face);
  Object& arcade = makeModePanel(parts, canvas, "Arcade", "ARCADE", kArcadeModes, &face);
  Object& confirm = makeResetConfirm(parts, canvas);
  parts.resetConfirm = &confirm;
  // Over the faces, under the loading overlay; a phone without a keyboard is not told of keys.
  Object* keysCard = device.keyboard ? &makeHomeKeys(engine, face, canvas) : nullptr;
  Object& loading = makeLoadingOverlay(engine, canvas);

  makeModeButtons(parts, face, &classic, &arcade);
  Object& tray = makeTray(parts, face);
  makeSwitchRow(parts, tray, menu);
  makeLinkRow(parts, tray);
  makeEraseButton(parts, face);

  menu.UI = &face;
  menu.Classic = &classic;
  menu.Arcade = &arcade;
  menu.Loading = &loading;
  auto& back = engine.createObject("BackKey").addComponent<HomeBackKey>();
  back.faces = {&face, &classic, &arcade};
  back.resetConfirm = &confirm;
  back.loading = &loading;
  back.keysCard = keysCard;
  addKeys(back.object(), {keysCard, &confirm, &classic, &arcade, &face}, loading);
}

}  // namespace PairuGame
