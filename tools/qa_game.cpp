// The QA driver's view of the game flow: choosing the mode, the level content and template
// overrides, the driver's figures, the floating score texts and the sound manager's state.
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/sound_manager.h"
#include "game/game_content.h"
#include "game/game_manager.h"
#include "game/game_mode.h"
#include "game/global_value.h"
#include "platform/engine.h"
#include "platform/headless/headless_host.h"
#include "tools/qa_registry.h"

namespace PairuGame {

namespace {

const char* stateName(GameManager::GameState state) {
  switch (state) {
    case GameManager::GameState::Menu: return "Menu";
    case GameManager::GameState::Playing: return "Playing";
    case GameManager::GameState::GameSuccess: return "GameSuccess";
    case GameManager::GameState::GameOver: return "GameOver";
    case GameManager::GameState::Pause: return "Pause";
  }
  return "Unknown";
}

/// Seconds to 4 decimals: the clock adds 0.02 s in single precision, and a second of play
/// should read 1, not 0.9999996.
double seconds(float value) { return std::round(static_cast<double>(value) * 1e4) / 1e4; }

std::string modeCommand(const std::vector<std::string>& args) {
  if (args.size() != 1) return "mode takes one GameMode name";
  auto mode = parseGameMode(args[0]);
  if (!mode) return "unknown mode " + args[0] + " (a GameMode name such as ClassicEasy)";
  GlobalValue::Mode(*mode);
  return "";
}

std::string levelsCommand(QaContext& ctx, const std::vector<std::string>& args) {
  if (args.size() != 1) return "levels takes one file";
  // The scenes already built would keep the content they were made from.
  if (!ctx.engine.activeSceneName().empty()) return "levels must come before the first scene";
  auto errors = GameContent::useFile(args[0]);
  if (errors.empty()) return "";
  return fatalLines(errors);
}

std::string templateCommand(const std::vector<std::string>& args) {
  if (args.empty()) {
    GameContent::setOverrides({});
    return "";
  }
  auto overrides = GameContent::overrides();
  LevelTemplate scratch;
  for (const auto& pair : args) {
    const auto eq = pair.find('=');
    if (eq == std::string::npos || eq == 0) return "template takes KEY=VALUE pairs, got " + pair;
    std::string key = pair.substr(0, eq), value = pair.substr(eq + 1);
    if (std::string message = applyTemplateField(scratch, key, value); !message.empty()) return message;
    std::erase_if(overrides, [&](const auto& o) { return o.first == key; });
    overrides.emplace_back(std::move(key), std::move(value));
  }
  GameContent::setOverrides(std::move(overrides));
  return "";
}

/// A dump field read from the driver, null without one.
template <class Fn>
QaField driverField(Fn read) {
  return [read](QaContext&) -> Json {
    if (auto* gm = GameManager::Instance.get()) return read(*gm);
    return nullptr;
  };
}

void addDriverFields(QaRegistry& r) {
  r.addField("state", driverField([](GameManager& gm) { return Json(stateName(gm.State)); }));
  r.addField("gameMode", driverField([](GameManager& gm) { return Json(gm.GameMode); }));
  r.addField("currentLevel", driverField([](GameManager& gm) { return Json(gm.CurrentLevel); }));
  r.addField("totalLevel", driverField([](GameManager& gm) { return Json(gm.TotalLevel); }));
  r.addField("score", driverField([](GameManager& gm) { return Json(gm.Score); }));
  r.addField("bestScore", driverField([](GameManager& gm) { return Json(gm.BestScore); }));
  r.addField("combo", driverField([](GameManager& gm) { return Json(gm.Combo); }));
  r.addField("hintLeft", driverField([](GameManager& gm) { return Json(gm.HintLeft); }));
  r.addField("swapLeft", driverField([](GameManager& gm) { return Json(gm.SwapLeft); }));
  r.addField("timer", driverField([](GameManager& gm) { return Json(seconds(gm.Timer)); }));
  r.addField("time", driverField([](GameManager& gm) { return Json(seconds(gm.time)); }));
  r.addField("isPlaying", driverField([](GameManager& gm) { return Json(gm.isPlaying); }));
}

void addHandlers(QaRegistry& r) {
  const std::pair<const char*, void (GameManager::*)()> handlers[] = {
      {"StartGame", &GameManager::StartGame}, {"Next", &GameManager::Next},
      {"Restart", &GameManager::Restart},     {"Home", &GameManager::Home},
      {"DeleteAll", &GameManager::DeleteAll}, {"SaveLevel", &GameManager::SaveLevel},
      {"Pause", &GameManager::Pause},         {"UnPause", &GameManager::UnPause},
      {"Success", &GameManager::Success},     {"WrongLink", &GameManager::WrongLink},
      {"CantLink", &GameManager::CantLink},   {"OutOfTime", &GameManager::OutOfTime}};
  // Named locals, not a structured binding: clang 14 cannot capture a binding in a lambda.
  for (const auto& handler : handlers) {
    auto method = handler.second;
    r.addHandler(std::string("GameManager.") + handler.first,
                 [method](QaContext&, const std::optional<std::string>&) {
                   GameManager* gm = GameManager::Instance.get();
                   if (!gm || !gm->isLive()) return false;
                   (gm->*method)();
                   return true;
                 });
  }
}

}  // namespace

void registerGameQa(QaRegistry& registry) {
  // Each run starts as a fresh process would, even when several run in one test binary.
  GameContent::reset();
  GlobalValue::gameMode = GameMode::ClassicEasy;
  GlobalValue::isSound = true;
  GlobalValue::isMusic = true;

  auto floating = std::make_shared<std::vector<std::string>>();
  GameManager::floatingTextObserver = [floating](const std::string& text) { floating->push_back(text); };

  registry.addCommand("mode",
                      [](QaContext&, const auto& args, const std::string&) { return modeCommand(args); });
  registry.addCommand("levels", [](QaContext& ctx, const auto& args, const std::string&) {
    return levelsCommand(ctx, args);
  });
  registry.addCommand("template",
                      [](QaContext&, const auto& args, const std::string&) { return templateCommand(args); });
  addDriverFields(registry);
  registry.addField("floating", [floating](QaContext&) { return Json(std::exchange(*floating, {})); });
  // Read before the driver empties the recording for `sfx`: the accents of the same span.
  registry.addField("accents", [](QaContext& ctx) {
    Json list = Json::array();
    for (auto& e : ctx.host.audio().events())
      if (e.what == "accent") list.push_back(e.clip);
    return list;
  });
  addHandlers(registry);
}

}  // namespace PairuGame
