#pragma once
// The build's configuration, read from assets/config.json: where the links out of the game
// point, and the identifiers of the ad and survey services. Nothing of it lives in code.
//
// {
//   "store": {"address": "https://play.google.com", "scheme": "market",
//             "packageId": "com.example.game", "developerName": "Example Studio"},
//   "social": {"facebook": "https://...", "twitter": "https://..."},
//   "ads": {"bannerId": "...", ...},
//   "survey": {"apiKey": "...", ...},
//   "testAds": {"fillRate": 0.9, "failureRate": 0.05, "latencySeconds": [0.3, 1.5], ...}
// }
//
// Every field may be left out. Keys starting with "//" are notes and are skipped.
#include <map>
#include <string>
#include <string_view>

#include "platform/test_ad_settings.h"

namespace PairuGame {

struct AppConfig {
  std::string storeAddress;  ///< the store's web address without a trailing "/"; empty: none
  std::string storeScheme;   ///< the store application's own scheme ("market"); empty: none
  std::string packageId;     ///< this application's identifier in the store
  std::string developerName;
  std::string facebookLink, twitterLink;      ///< empty: not configured
  std::map<std::string, std::string> ads;     ///< ad network identifiers, by name
  std::map<std::string, std::string> survey;  ///< survey service parameters, by name
  engine::TestAdSettings testAds;             ///< how the desktop's test ads behave
};

/// The configuration in `text`; `source` names it in log lines. A field that is malformed or
/// unsafe is logged and left at its default; the rest still applies.
AppConfig parseAppConfig(std::string_view text, const std::string& source);
/// Reads `path`; a missing or unreadable file is logged and gives the defaults.
AppConfig loadAppConfig(const std::string& path);
/// The build's own assets/config.json.
std::string defaultAppConfigPath();

}  // namespace PairuGame
