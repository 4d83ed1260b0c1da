/*
 * Builds the scene object that carries the ad controller and fills its identifiers from the
 * configuration's ads map.
 */
#include "screens/ad_placement_object.h"

#include <string>

#include "game/app_config.h"
#include "platform/engine.h"
#include "rewards/ad_placement_controller.h"

namespace PairuGame {

namespace {
// A key that is not in the map gives an empty string, so a missing setting does not stop the scene
// from being built.
std::string setting(const AppConfig& config, const char* key) {
  auto it = config.ads.find(key);
  return it == config.ads.end() ? std::string() : it->second;
}
}  // namespace

void addAdPlacementObject(engine::Engine& engine, const AppConfig& config) {
  auto& ads = engine.createObject("AdPlacementController").addComponent<AdPlacementController>();
  ads.Android_ID = setting(config, "androidAppId");
  ads.IOS_ID = setting(config, "iosAppId");
  ads.Banner_ID = setting(config, "bannerId");
  ads.Interstitial_ID = setting(config, "interstitialId");
  ads.VideoReward_ID = setting(config, "rewardedId");
}

}  // namespace PairuGame
