// The QA driver's view of the ad side: the scripted ad networks and survey service (the
// commands `ads`, `ad-result`, `ad-duplicate`, `survey`), the dump fields `ads` and `survey`,
// and the handlers of the ad placements and the survey reward.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/headless/headless_host.h"
#include "rewards/ad_placement_controller.h"
#include "rewards/survey_reward_controller.h"
#include "rewards/video_reward_controller.h"
#include "tools/qa_registry.h"

namespace PairuGame {
namespace {

using engine::ScriptedAdNetwork;

/// The survey controller of the scene, also while its panel is hidden (it reads the service
/// only while shown, but it is there all the same).
SurveyRewardController* surveyController(QaContext& ctx) {
  // Searched afresh at each call, so no pointer is kept that a change of scene could leave
  // dangling. The result is null when the scene has no such controller, and callers must test for
  // it.
  std::vector<SurveyRewardController*> found;
  ctx.engine.sceneRoot().getComponentsInChildren(found, true);
  return found.empty() ? nullptr : found.front();
}

// Sets what the scripted services will answer to later requests. The first word picks the service:
// three ad kinds take fill or nofill, two video placements take ready or notready. As in the other
// commands here, the returned string is the error and "" means done. For example "rewarded nofill"
// calls setFill(Rewarded, false).
std::string adsCommand(QaContext& ctx, const std::vector<std::string>& args, const std::string&) {
  const char* usage =
      "ads takes banner, interstitial or rewarded with fill or nofill, or "
      "interstitialVideo or rewardedVideo with ready or notready";
  if (args.size() != 2) return usage;
  auto& services = ctx.host.services();
  const std::pair<const char*, ScriptedAdNetwork::Kind> kinds[] = {
      {"banner", ScriptedAdNetwork::Kind::Banner},
      {"interstitial", ScriptedAdNetwork::Kind::Interstitial},
      {"rewarded", ScriptedAdNetwork::Kind::Rewarded}};
  for (auto& [name, kind] : kinds) {
    if (args[0] != name) continue;
    // The second word is checked before anything is set, so a misspelling such as "filled" gets
    // the usage text and does not count as nofill.
    if (args[1] != "fill" && args[1] != "nofill") return usage;
    services.ads().setFill(kind, args[1] == "fill");
    return "";
  }
  // No ad kind matched, so the word must be one of the two video placement names; it is checked
  // here because it is passed on to setReady as the key.
  if (args[0] != AdPlacementController::kInterstitialVideo &&
      args[0] != AdPlacementController::kRewardedVideo)
    return usage;
  if (args[1] != "ready" && args[1] != "notready") return usage;
  services.videoAds().setReady(args[0], args[1] == "ready");
  return "";
}

std::string adResultCommand(QaContext& ctx, const std::vector<std::string>& args, const std::string&) {
  if (args.size() != 1) return "ad-result takes one result (earned, closed, failed or skipped)";
  auto& services = ctx.host.services();
  // Checked first so that the message tells a missing ad apart from a result that endShowing turns
  // down. The result word itself is not checked here: endShowing judges it, and its complaint is
  // passed on with the command in front.
  if (services.showing().empty()) return "ad-result: no ad is showing";
  std::string problem = services.endShowing(args[0]);
  return problem.empty() ? "" : "ad-result " + args[0] + ": " + problem;
}

std::string adDuplicateCommand(QaContext& ctx, const std::vector<std::string>& args, const std::string&) {
  if (!args.empty()) return "ad-duplicate takes no arguments";
  // Has the ad network deliver its last rewarded-video event a second time, which lets a script
  // see how the game deals with a repeat. Without an earlier event there is nothing to repeat, and
  // that is reported as an error.
  if (!ctx.host.services().ads().repeatLastRewardedEvent())
    return "ad-duplicate: the ad network has delivered no rewarded-video event yet";
  return "";
}

std::string surveyCommand(QaContext& ctx, const std::vector<std::string>& args, const std::string&) {
  auto& survey = ctx.host.services().survey();
  // Any number of arguments other than one gives an empty word, which matches no branch and so
  // ends in the usage message.
  const std::string word = args.size() == 1 ? args[0] : "";
  if (word == "present" || word == "absent") {
    survey.setPresent(word == "present");
  } else if (word == "complete") {
    survey.complete();
  } else if (word == "reject") {
    survey.reject();
  } else {
    return "survey takes present, absent, complete or reject";
  }
  return "";
}

// Builds the `ads` part of the dump. The whole field is null while no AdPlacementController
// exists. Inside it, "showing" and "nameButton" turn an empty string into null, so a reader of the
// dump has a single form for "none".
Json adsField(QaContext& ctx) {
  if (!AdPlacementController::instance) return nullptr;
  auto& services = ctx.host.services();
  auto& ads = services.ads();
  Json out = Json::object();
  out["banner"] = ads.bannerState();
  const std::string showing = services.showing();
  out["showing"] = showing.empty() ? Json(nullptr) : Json(showing);
  out["inits"] = ads.inits();
  out["requests"] = {{"banner", ads.requests(ScriptedAdNetwork::Kind::Banner)},
                     {"interstitial", ads.requests(ScriptedAdNetwork::Kind::Interstitial)},
                     {"rewarded", ads.requests(ScriptedAdNetwork::Kind::Rewarded)}};
  // This controller is separate from the one tested above and may be absent on its own, so it gets
  // its own null test.
  auto* rewards = VideoRewardController::instance.get();
  out["nameButton"] = rewards && !rewards->nameButton.empty() ? Json(rewards->nameButton) : Json(nullptr);
  return out;
}

// Gives false both for a reference that is not set and for a button that is switched off, so the
// dump does not tell these two apart.
bool interactable(const engine::Ref<engine::Button>& ref) {
  auto* b = ref.get();
  return b && b->interactable;
}

// Builds the `survey` part of the dump, null when the scene has no survey controller. A hidden
// panel is still reported, because surveyController finds it too. "buttons" keeps the order
// button1, button2, button3, so a reader goes by position.
Json surveyField(QaContext& ctx) {
  auto* survey = surveyController(ctx);
  if (!survey) return nullptr;
  Json out = Json::object();
  auto* label = survey->textbutton1.get();
  out["label"] = label ? Json(label->text) : Json(nullptr);
  out["buttons"] = {interactable(survey->button1), interactable(survey->button2),
                    interactable(survey->button3)};
  out["back"] = interactable(survey->backButton);
  out["owed"] = survey->isFinishSuvery;
  // Read from the engine, not from the survey controller, so it shows the time scale in force for
  // the whole game at the moment of the dump.
  out["timeScale"] = ctx.engine.timeScale();
  return out;
}

// Makes methods of the ad controller callable by name, as "AdPlacementController.ShowBanner" for
// example. The table holds pointers to member functions that take nothing and return nothing; a
// method of another shape needs a handler of its own.
void registerAdHandlers(QaRegistry& r) {
  const std::pair<const char*, void (AdPlacementController::*)()> handlers[] = {
      {"InitAds", &AdPlacementController::InitAds},
      {"RequestBanner", &AdPlacementController::RequestBanner},
      {"RequestInterstitial", &AdPlacementController::RequestInterstitial},
      {"CreateAndLoadRewardedAd", &AdPlacementController::CreateAndLoadRewardedAd},
      {"LoadVideoReward", &AdPlacementController::LoadVideoReward},
      {"ShowBanner", &AdPlacementController::ShowBanner},
      {"HideBanner", &AdPlacementController::HideBanner},
      {"ShowInterstitial", &AdPlacementController::ShowInterstitial},
      {"LoadInterstitial", &AdPlacementController::LoadInterstitial},
      {"ShowRewardedAd", &AdPlacementController::ShowRewardedAd},
      {"ShowInterstitialVideo", &AdPlacementController::ShowInterstitialVideo},
      {"ShowVideoAd", &AdPlacementController::ShowVideoAd},
      {"ShowVideo", &AdPlacementController::ShowVideo},
  };
  // Each lambda copies its method pointer, because the table is local and gone by the time a
  // handler runs.
  for (const auto& handler : handlers)
    r.addHandler(std::string("AdPlacementController.") + handler.first,
                 [fn = handler.second](QaContext&, const std::optional<std::string>&) {
                   // The instance is looked up at call time, not at registration, so handlers may
                   // be registered before the controller exists. The result tells whether there
                   // was a controller to call, not whether the method achieved anything.
                   auto* ads = AdPlacementController::instance.get();
                   if (ads) (ads->*fn)();
                   return ads != nullptr;
                 });
}

// Works as registerAdHandlers does, but finds its target by searching the scene through
// surveyController, so the handlers also reach a hidden panel. The names must be typed exactly as
// in the table, "Suvery_Btn" included.
void registerSurveyHandlers(QaRegistry& r) {
  const std::pair<const char*, void (SurveyRewardController::*)()> handlers[] = {
      {"Suvery_Btn", &SurveyRewardController::Suvery_Btn},
      {"initializeSurvey", &SurveyRewardController::initializeSurvey},
      {"FinishSuvery", &SurveyRewardController::FinishSuvery},
  };
  for (const auto& handler : handlers)
    r.addHandler(std::string("SurveyRewardController.") + handler.first,
                 [fn = handler.second](QaContext& ctx, const std::optional<std::string>&) {
                   auto* survey = surveyController(ctx);
                   if (survey) (survey->*fn)();
                   return survey != nullptr;
                 });
}

}  // namespace

// The one entry point of this code: it only adds commands, fields and handlers to the registry.
// None of them touches a service or the scene until it is called with a QaContext, so this can run
// before a scene is loaded.
void registerAdsQa(QaRegistry& registry) {
  registry.addCommand("ads", adsCommand);
  registry.addCommand("ad-result", adResultCommand);
  registry.addCommand("ad-duplicate", adDuplicateCommand);
  registry.addCommand("survey", surveyCommand);
  registry.addField("ads", adsField);
  registry.addField("survey", surveyField);
  registerAdHandlers(registry);
  registerSurveyHandlers(registry);
}

}  // namespace PairuGame
