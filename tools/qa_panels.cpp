// The QA driver's view of the play screen: which panels show, the HUD's and panels' texts,
// the stars lit, and the handlers of the HUD, the panels and the reward grants.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "game/combo.h"
#include "game/ui_stars_manager.h"
#include "platform/engine.h"
#include "rewards/video_reward_controller.h"
#include "screens/gui_startgame.h"
#include "screens/gui_ui.h"
#include "screens/menu_manager.h"
#include "screens/pause_menu.h"
#include "tools/qa_registry.h"

namespace PairuGame {
namespace {

template <class T, class Fn>
void addHandler(QaRegistry& r, const std::string& name, Fn fn) {
  r.addHandler(name, [fn](QaContext& ctx, const std::optional<std::string>& arg) {
    auto* target = ctx.engine.findFirst<T>();
    if (target) fn(*target, arg);
    return target != nullptr;
  });
}

template <class T>
void addPlain(QaRegistry& r, const std::string& cls, const std::string& name, void (T::*handler)()) {
  addHandler<T>(r, cls + "." + name, [handler](T& t, const std::optional<std::string>&) { (t.*handler)(); });
}

// The grant handlers take a count; a missing or unreadable one counts as 1, the grant of
// one video.
int countArg(const std::optional<std::string>& arg) {
  if (!arg) return 1;
  char* end = nullptr;
  long long v = std::strtoll(arg->c_str(), &end, 10);
  if (!end || *end != '\0' || arg->empty()) return 1;
  // Beyond the int range a count is passed as the nearest int, not wrapped.
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

void registerHandlers(QaRegistry& r) {
  const std::pair<const char*, void (MenuManager::*)()> menu[] = {
      {"PlayGame", &MenuManager::PlayGame},   {"Pause", &MenuManager::Pause},
      {"Next", &MenuManager::Next},           {"Restart", &MenuManager::Restart},
      {"Home", &MenuManager::Home},           {"TurnMusic", &MenuManager::TurnMusic},
      {"TurnSound", &MenuManager::TurnSound}, {"WIN", &MenuManager::WIN},
  };
  for (auto& [name, fn] : menu) addPlain(r, "MenuManager", name, fn);
  addPlain(r, "GUI_UI", "Hint", &GUI_UI::Hint);
  addPlain(r, "GUI_UI", "Swap", &GUI_UI::Swap);
  addPlain(r, "PauseMenu", "ShopButton", &PauseMenu::ShopButton);
  addPlain(r, "PauseMenu", "BackButton", &PauseMenu::BackButton);

  using VRC = VideoRewardController;
  addHandler<VRC>(r, "VideoRewardController.ShowRewardVideo",
                  [](VRC& v, const std::optional<std::string>& arg) { v.ShowRewardVideo(arg.value_or("")); });
  addPlain(r, "VideoRewardController", "FinishVideoADS", &VRC::FinishVideoADS);
  addPlain(r, "VideoRewardController", "CloseMenuAds", &VRC::CloseMenuAds);
  addPlain(r, "VideoRewardController", "NoAddTimeButton", &VRC::NoAddTimeButton);
  const std::pair<const char*, void (VRC::*)(int)> grants[] = {
      {"AddHints", &VRC::AddHints}, {"AddSwaps", &VRC::AddSwaps}, {"AddTime", &VRC::AddTime}};
  // Named locals, not a structured binding: clang 14 cannot capture a binding in a lambda.
  for (const auto& grant : grants) {
    auto fn = grant.second;
    addHandler<VRC>(r, std::string("VideoRewardController.") + grant.first,
                    [fn](VRC& v, const std::optional<std::string>& arg) { (v.*fn)(countArg(arg)); });
  }
}

void shown(Json& out, const char* name, const engine::Ref<engine::Object>& ref) {
  if (auto* o = ref.get()) out[name] = o->activeInHierarchy();
}

void panelsContribution(QaContext&, Json& out) {
  if (auto* menu = MenuManager::Instance.get()) {
    const std::pair<const char*, const engine::Ref<engine::Object>*> panels[] = {
        {"GUI_StartUI", &menu->GUI_StartUI},
        {"GUI_UI", &menu->GUI_UI},
        {"GUI_Success", &menu->GUI_Success},
        {"GUI_Pause", &menu->GUI_Pause},
        {"GUI_OutOfSwap", &menu->GUI_OutOfSwap},
        {"GUI_ShowRunOutOfTime", &menu->GUI_ShowRunOutOfTime},
        {"GUI_CantLinkItems", &menu->GUI_CantLinkItems},
        {"GUI_WIN", &menu->GUI_WIN},
        {"GUI_VideoAdsLives", &menu->GUI_VideoAdsLives},
        {"GUI_VideoAdsHints", &menu->GUI_VideoAdsHints},
        {"Loading", &menu->Loading},
    };
    for (auto& [name, ref] : panels) shown(out, name, *ref);
  }
  if (auto* hud = GUI_UI::instance.get()) {
    shown(out, "AddTimeMenu", hud->AddTimeMenu);
    shown(out, "Combo", hud->Combo);
  }
}

void text(Json& out, const char* name, const engine::Ref<engine::Label>& ref) {
  if (auto* l = ref.get()) out[name] = l->text;
}

void labelsContribution(QaContext&, Json& out) {
  if (auto* hud = GUI_UI::instance.get()) {
    const std::pair<const char*, const engine::Ref<engine::Label>*> labels[] = {
        {"level", &hud->level},         {"score", &hud->score},           {"bestScore", &hud->bestScore},
        {"hint", &hud->hint},           {"hintsPause", &hud->hintsPause}, {"swap", &hud->swap},
        {"swapPause", &hud->swapPause}, {"timer", &hud->timer},
    };
    for (auto& [name, ref] : labels) text(out, name, *ref);
  }
  auto* menu = MenuManager::Instance.get();
  if (!menu) return;
  text(out, "swapCantLinkUI", menu->swapCantLinkUI);
  addLoadingLabel(out, menu->Loading.get());
  auto* startPanel = menu->GUI_StartUI.get();
  if (auto* start = startPanel ? startPanel->getComponent<GUI_STARTGAME>() : nullptr) {
    text(out, "mode", start->mode);
    text(out, "startLevel", start->level);
    text(out, "message", start->message);
  }
}

/// The pause panel's two faces by its behaviour's field names, or null outside a play scene.
Json pauseFacesField(QaContext&) {
  auto* menu = MenuManager::Instance.get();
  auto* panel = menu ? menu->GUI_Pause.get() : nullptr;
  auto* pause = panel ? panel->getComponent<PauseMenu>() : nullptr;
  if (!pause) return nullptr;
  Json out = Json::object();
  shown(out, "pauseMenu", pause->pauseMenu);
  shown(out, "shopMenu", pause->shopMenu);
  return out;
}

/// The combo meter's number and countdown, or null outside a play scene.
Json comboMeterField(QaContext&) {
  auto* hud = GUI_UI::instance.get();
  auto* meter = hud && hud->Combo ? hud->Combo->getComponent<Combo>() : nullptr;
  if (!meter) return nullptr;
  Json out = Json::object();
  text(out, "combo", meter->combo);
  if (auto* circle = meter->circleTimer.get())
    out["circleTimer"] = std::round(circle->fillAmount * 100.0) / 100.0;
  return out;
}

Json starsField(QaContext& ctx) {
  UI_StarsManager* stars = nullptr;
  if (auto* hud = GUI_UI::instance.get()) stars = hud->object().getComponent<UI_StarsManager>();
  if (!stars) stars = ctx.engine.findFirst<UI_StarsManager>();
  return stars ? Json(stars->numberStar) : Json(nullptr);
}

}  // namespace

void registerPanelQa(QaRegistry& registry) {
  registerHandlers(registry);
  registry.addContribution("panels", panelsContribution);
  registry.addContribution("labels", labelsContribution);
  registry.addField("stars", starsField);
  registry.addField("pauseFaces", pauseFacesField);
  registry.addField("comboMeter", comboMeterField);
}

}  // namespace PairuGame
