// The QA driver's view of the home and start-up screens: their handlers, the home panels,
// the version and orientation, the audio levels, and the addresses the game tried to open.
#include <cmath>

#include "audio/sound_manager.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/headless/headless_host.h"
#include "screens/bg.h"
#include "screens/home_menu.h"
#include "screens/loading.h"
#include "screens/loading_in_game.h"
#include "screens/reset.h"
#include "tools/qa_registry.h"

namespace PairuGame {
namespace {

constexpr const char* kOpenedKey = "home.opened";

/// Volumes print as 0.7, not 0.699999988.
double rounded(float v) { return std::round(double(v) * 1000.0) / 1000.0; }

template <class T>
T* live(QaContext& ctx) {
  return ctx.engine.findFirst<T>();
}

void addMenuHandler(QaRegistry& r, const std::string& name, void (HomeMenu::*fn)()) {
  r.addHandler("HomeMenu." + name, [fn](QaContext& ctx, const std::optional<std::string>&) {
    auto* menu = live<HomeMenu>(ctx);
    if (menu) (menu->*fn)();
    return menu != nullptr;
  });
}

void registerHandlers(QaRegistry& r) {
  const std::pair<const char*, void (HomeMenu::*)()> handlers[] = {
      {"Facebook", &HomeMenu::Facebook},
      {"Twitter", &HomeMenu::Twitter},
      {"RateGame", &HomeMenu::RateGame},
      {"MoreGame", &HomeMenu::MoreGame},
      {"TurnMusic", &HomeMenu::TurnMusic},
      {"TurnSound", &HomeMenu::TurnSound},
      {"OpenClassicEasy", &HomeMenu::OpenClassicEasy},
      {"OpenClassicMedium", &HomeMenu::OpenClassicMedium},
      {"OpenClassicHard", &HomeMenu::OpenClassicHard},
      {"OpenArcadeNoMistake", &HomeMenu::OpenArcadeNoMistake},
      {"OpenArcadeExplosion", &HomeMenu::OpenArcadeExplosion},
      {"OpenArcadeTimeChallenge", &HomeMenu::OpenArcadeTimeChallenge},
      {"LoadPlay", &HomeMenu::LoadPlay},
      {"RotateScreenBtn", &HomeMenu::RotateScreenBtn},
  };
  for (auto& [name, fn] : handlers) addMenuHandler(r, name, fn);
  r.addHandler("HomeMenu.LoadScene", [](QaContext& ctx, const std::optional<std::string>&) {
    auto* menu = live<HomeMenu>(ctx);
    if (menu) menu->startRoutine(menu->LoadScene());
    return menu != nullptr;
  });
  r.addHandler("HomeMenu.LoadScreenRotate", [](QaContext& ctx, const std::optional<std::string>& arg) {
    auto* menu = live<HomeMenu>(ctx);
    if (menu) menu->startRoutine(menu->LoadScreenRotate(arg.value_or("")));
    return menu != nullptr;
  });
  r.addHandler("Reset.ResetAll", [](QaContext& ctx, const std::optional<std::string>&) {
    auto* reset = live<Reset>(ctx);
    if (reset) reset->ResetAll();
    return reset != nullptr;
  });
  r.addHandler("LoadingInGame.LoadScreen", [](QaContext& ctx, const std::optional<std::string>&) {
    auto* loader = live<LoadingInGame>(ctx);
    if (loader) loader->startRoutine(loader->LoadScreen());
    return loader != nullptr;
  });
}

std::string clickCommand(QaContext& ctx, const std::vector<std::string>& args, const std::string&) {
  if (args.size() != 1) return "click takes the name of a button's object";
  engine::Object* o = ctx.engine.find(args[0]);
  auto* button = o ? o->getComponent<engine::Button>() : nullptr;
  if (!button) return "no shown button named " + args[0];
  if (!button->click()) return "the button " + args[0] + " cannot be pressed now";
  return "";
}

std::string quickStartCommand(QaContext&, const std::vector<std::string>& args, const std::string&) {
  if (args.size() > 1 || (args.size() == 1 && args[0] != "on" && args[0] != "off"))
    return "quick-start takes on or off";
  LoadingInGame::quickStart = args.empty() || args[0] == "on";
  return "";
}

Json audioField(QaContext&) {
  auto* sm = SoundManager::instance.get();
  if (!sm) return nullptr;
  Json j = Json::object();
  auto* music = sm->musicAudio.get();
  j["music"] = music && music->clip && music->isPlaying() ? Json(music->clip->name) : Json(nullptr);
  j["musicVolume"] = music ? Json(rounded(music->volume())) : Json(nullptr);
  auto* fx = sm->soundFx.get();
  j["soundVolume"] = fx ? Json(rounded(fx->volume())) : Json(nullptr);
  auto* ticking = sm->timerOutSource.get();
  j["ticking"] = ticking && ticking->isPlaying();
  return j;
}

Json sfxVolumeField(QaContext& ctx) {
  // Read before the driver empties the recording for `sfx`, so the two lists match.
  Json list = Json::array();
  for (auto& e : ctx.host.audio().events())
    if (e.what == "oneshot") list.push_back(rounded(e.volume));
  return list;
}

Json backgroundField(QaContext& ctx) {
  for (auto* bg : ctx.engine.findAll<BG>())
    for (auto& ref : bg->backGround)
      if (auto* image = ref.get();
          image && image->object().activeInHierarchy() && !image->object().destroyPending())
        return image->object().name();  // bg_0, bg_1 or bg_2, drawn tall or wide
  return nullptr;
}

void panelsContribution(QaContext& ctx, Json& panels) {
  auto* menu = live<HomeMenu>(ctx);
  if (!menu) return;
  for (auto& [name, ref] : {std::pair{"UI", &menu->UI}, std::pair{"Classic", &menu->Classic},
                            std::pair{"Arcade", &menu->Arcade}, std::pair{"Loading", &menu->Loading}})
    if (auto* o = ref->get()) panels[name] = o->activeInHierarchy();
}

void labelsContribution(QaContext& ctx, Json& labels) {
  if (auto* menu = live<HomeMenu>(ctx)) {
    if (auto* label = menu->version.get()) labels["version"] = label->text;
    addLoadingLabel(labels, menu->Loading.get());
  }
  if (auto* loader = live<LoadingInGame>(ctx))
    if (auto* label = loader->loadingText.get()) labels["loadingText"] = label->text;
}

/// The headless device opens nothing; the driver records what the game handed it instead.
void recordOpenedAddresses(QaContext& ctx) {
  auto& device = ctx.host.device();
  if (device.openAddress) return;
  ctx.state[kOpenedKey] = Json::array();
  device.openAddress = [&ctx](const std::string& address) {
    ctx.state[kOpenedKey].push_back(address);
    return true;
  };
}

}  // namespace

void addLoadingLabel(Json& labels, const engine::Object* overlay) {
  auto* loading = overlay ? overlay->getComponentInChildren<Loading>(true) : nullptr;
  if (auto* label = loading ? loading->text.get() : nullptr) labels["text"] = label->text;
}

void registerHomeQa(QaRegistry& registry) {
  registerHandlers(registry);
  registry.addCommand("click", clickCommand);
  registry.addCommand("quick-start", quickStartCommand);
  registry.addField("version", [](QaContext& ctx) { return Json(ctx.engine.device().version); });
  registry.addField("orientation", [](QaContext& ctx) {
    return Json(engine::orientationName(ctx.engine.device().orientation));
  });
  registry.addField("audio", audioField);
  registry.addField("sfxVolume", sfxVolumeField);
  registry.addField("background", backgroundField);
  registry.addField("opened", [](QaContext& ctx) {
    Json list = ctx.state.count(kOpenedKey) ? ctx.state[kOpenedKey] : Json::array();
    ctx.state[kOpenedKey] = Json::array();
    return list;
  });
  registry.addContribution("panels", panelsContribution);
  registry.addContribution("labels", labelsContribution);
  registry.addObserver(recordOpenedAddresses);
}

}  // namespace PairuGame
