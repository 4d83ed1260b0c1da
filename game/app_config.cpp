/*
 * Turns the configuration's JSON text into an AppConfig, one section at a time. loadAppConfig
 * reads the file and hands its text to parseAppConfig, which parses it and passes each section
 * that is present to its own reader. These share one Reader, which fetches values, checks their
 * type and logs problems under the source's name. A rejected value is logged and skipped, so one
 * mistake does not cost the other fields. The order matters inside the store section, where the
 * address is checked against the scheme accepted just before.
 */
#include "game/app_config.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <nlohmann/json.hpp>
#include <span>

#include "game/external_link.h"
#include "platform/assets.h"
#include "platform/log.h"

namespace PairuGame {
namespace {

using Json = nlohmann::json;

// The limit given to the asset reader, 1 MiB.
constexpr size_t kMaxFileBytes = 1u << 20;
// Counted in bytes, not characters; a value of exactly 512 still passes.
constexpr size_t kMaxValueLength = 512;

// A key shorter than two characters is compared as it is, so an empty key is simply not a note.
bool isNote(std::string_view key) { return key.substr(0, 2) == "//"; }

/// Collects the problems of one file into log lines that name it.
class Reader {
 public:
  // Keeps a reference to the name, not a copy, so the string passed in must outlive the Reader.
  explicit Reader(const std::string& source) : source_(source) {}
  void problem(const std::string& what) const { engine::Log::error("config " + source_ + ": " + what); }

  /// The object under `key` of `parent`, or null (logged when it is there but not an object).
  const Json* section(const Json& parent, const char* key) const {
    auto it = parent.find(key);
    if (it == parent.end()) return nullptr;
    if (!it->is_object()) {
      problem(std::string(key) + " must be an object");
      return nullptr;
    }
    // Points into the parsed document, so it is valid only while the root value lives.
    return &*it;
  }

  /// The string under `path` of `obj`, or "" (logged when it is not a string or too long).
  std::string text(const Json& obj, const char* key, const std::string& path) const {
    // A missing key gives "" without a log line, since every field is optional. Callers cannot
    // tell it from a rejected value and treat both as not set.
    auto it = obj.find(key);
    if (it == obj.end()) return "";
    return checkedText(*it, path);
  }

  // `path` only names the value in messages; nothing is looked up by it.
  std::string checkedText(const Json& value, const std::string& path) const {
    if (!value.is_string()) {
      problem(path + " must be a string");
      return "";
    }
    auto s = value.get<std::string>();
    // Taking the bytes as unsigned keeps those of 0x80 and above, as in UTF-8 text, from counting
    // as negative and so as control characters.
    bool control = std::any_of(s.begin(), s.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    if (s.size() > kMaxValueLength || control) {
      problem(path + " must be a short text without control characters");
      return "";
    }
    return s;
  }

  // Only reports: an unknown field is logged and otherwise ignored, which makes a misspelt name
  // visible.
  void unknownKeys(const Json& obj, std::span<const std::string_view> known, const std::string& where) const {
    for (auto& [key, value] : obj.items()) {
      (void)value;
      if (isNote(key) || std::find(known.begin(), known.end(), key) != known.end()) continue;
      problem("unknown field '" + printableAddress(key) + "' in " + where);
    }
  }

 private:
  const std::string& source_;
};

// The schemes a store setting may name: the web's secure one, and the store application's
// own. Any other (a file, a script, a share, another application's intent) could make a
// store link open something else entirely.
bool isAllowedStoreScheme(std::string_view s) {
  // The match is exact and case-sensitive, so "Market" is refused.
  constexpr std::array<std::string_view, 2> kAllowed{"https", "market"};
  return std::find(kAllowed.begin(), kAllowed.end(), s) != kAllowed.end();
}

// "com.example.game" passes and "my-game" does not. The unsigned parameter matters because
// std::isalnum is undefined for negative values other than EOF.
bool isPackageId(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(),
                                   [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '_'; });
}

void readStore(const Reader& r, const Json& store, AppConfig& cfg) {
  static constexpr std::array<std::string_view, 4> kKnown{"address", "scheme", "packageId", "developerName"};
  r.unknownKeys(store, kKnown, "store");
  // Must come before the address, whose check uses cfg.storeScheme. A refused scheme leaves that
  // field empty, and the address is then judged without it.
  std::string scheme = r.text(store, "scheme", "store.scheme");
  if (!scheme.empty() && !isAllowedStoreScheme(scheme))
    r.problem("store.scheme '" + printableAddress(scheme) +
              "' is not a store application's scheme (https or market); it is ignored");
  else
    cfg.storeScheme = scheme;

  // Trailing slashes are dropped before the check, so a value made of slashes alone ends up empty
  // and counts as not configured, with no log line.
  std::string address = r.text(store, "address", "store.address");
  while (!address.empty() && address.back() == '/') address.pop_back();
  bool plain = address.find_first_of("?#") == std::string::npos;
  if (!address.empty() && (!plain || !isOpenableAddress(address, cfg.storeScheme)))
    r.problem("store.address must be an https:// address without a query; the store links are off");
  else
    cfg.storeAddress = address;

  std::string package = r.text(store, "packageId", "store.packageId");
  if (!package.empty() && !isPackageId(package))
    r.problem("store.packageId may hold only letters, digits, '.' and '_'");
  else
    cfg.packageId = package;
  // Free text, so the length and control-character checks in text are all it gets.
  cfg.developerName = r.text(store, "developerName", "store.developerName");
}

void readSocial(const Reader& r, const Json& social, AppConfig& cfg) {
  static constexpr std::array<std::string_view, 2> kKnown{"facebook", "twitter"};
  r.unknownKeys(social, kKnown, "social");
  // Each key is paired with a pointer to the field it fills, so one bad link leaves the other
  // untouched.
  for (auto [key, field] :
       {std::pair{"facebook", &cfg.facebookLink}, std::pair{"twitter", &cfg.twitterLink}}) {
    std::string link = r.text(social, key, std::string("social.") + key);
    if (!link.empty() && !isOpenableAddress(link))
      r.problem(std::string("social.") + key + " must be an https:// address; that link is off");
    else
      *field = link;
  }
}

/// A flat object of strings (the service identifiers, whose names the services define).
void readStrings(const Reader& r, const Json& obj, const std::string& where,
                 std::map<std::string, std::string>& out) {
  // There is no list of known keys here, so any name is accepted. Empty or rejected values add no
  // entry to the map.
  for (auto& [key, value] : obj.items()) {
    if (isNote(key)) continue;
    std::string s = r.checkedText(value, where + "." + printableAddress(key));
    if (!s.empty()) out[key] = s;
  }
}

/// A number of `obj` within [lo, hi]; anything else is logged and leaves `out` alone.
void readNumber(const Reader& r, const Json& obj, const char* key, double lo, double hi, double& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  // The type is tested first because get<double> throws on a value such as a string. Both bounds
  // are included: for a range of 0 to 1, 1 is kept and 1.5 is logged.
  if (!it->is_number() || !(it->get<double>() >= lo && it->get<double>() <= hi)) {
    r.problem(std::string("testAds.") + key + " must be a number from " + std::to_string(lo) + " to " +
              std::to_string(hi) + "; the default stays");
    return;
  }
  out = it->get<double>();
}

void readTestAds(const Reader& r, const Json& obj, engine::TestAdSettings& out) {
  // A field read below must also be listed here, or it would be applied and still be reported as
  // unknown.
  static constexpr std::array<std::string_view, 8> kKnown{
      "fillRate",       "failureRate",         "videoFillRate",   "surveyFillRate",
      "latencySeconds", "interstitialSeconds", "rewardedSeconds", "placements"};
  r.unknownKeys(obj, kKnown, "testAds");
  readNumber(r, obj, "fillRate", 0, 1, out.fillRate);
  readNumber(r, obj, "failureRate", 0, 1, out.failureRate);
  readNumber(r, obj, "videoFillRate", 0, 1, out.videoFillRate);
  readNumber(r, obj, "surveyFillRate", 0, 1, out.surveyFillRate);
  readNumber(r, obj, "interstitialSeconds", 0.5, 120, out.interstitialSeconds);
  readNumber(r, obj, "rewardedSeconds", 0.5, 120, out.rewardedSeconds);
  if (auto it = obj.find("latencySeconds"); it != obj.end()) {
    const bool pair = it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number();
    // Anything but two numbers becomes -1, which fails the lo >= 0 test below. Both ends are set
    // together or not at all: [0.3, 1.5] and [1, 1] are taken, [2, 1] is refused.
    const double lo = pair ? (*it)[0].get<double>() : -1, hi = pair ? (*it)[1].get<double>() : -1;
    if (pair && lo >= 0 && hi >= lo && hi <= 60) {
      out.minLatencySeconds = lo;
      out.maxLatencySeconds = hi;
    } else {
      r.problem("testAds.latencySeconds must be [shortest, longest], 0 to 60 seconds; the default stays");
    }
  }
  if (const Json* placements = r.section(obj, "placements")) {
    std::map<std::string, bool> named;
    for (auto& [name, kind] : placements->items()) {
      if (isNote(name)) continue;
      // Comparing the JSON value directly also covers other types: a number or null is unequal to
      // both words and is logged instead of throwing.
      if (kind != "rewarded" && kind != "interstitial") {
        r.problem("testAds.placements." + printableAddress(name) +
                  " must be \"rewarded\" or \"interstitial\"");
        continue;
      }
      named[name] = kind == "rewarded";
    }
    // Replaces the whole map instead of merging into it, so an empty "placements" object clears
    // whatever was there. Leaving the section out keeps it.
    out.placements = named;
  }
}

}  // namespace

AppConfig parseAppConfig(std::string_view text, const std::string& source) {
  AppConfig cfg;
  Reader r(source);
  // The last argument turns exceptions off, so broken or empty text comes back as a discarded
  // value. JSON comments are not accepted either, which is why notes are written as keys.
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    r.problem("not valid JSON; the links out of the game are off");
    return cfg;
  }
  if (!root.is_object()) {
    r.problem("the top level must be an object; the links out of the game are off");
    return cfg;
  }
  static constexpr std::array<std::string_view, 5> kKnown{"store", "social", "ads", "survey", "testAds"};
  r.unknownKeys(root, kKnown, "the top level");
  // A section that is absent or not an object is skipped and keeps its defaults, so an empty
  // object {} is a valid configuration.
  if (const Json* store = r.section(root, "store")) readStore(r, *store, cfg);
  if (const Json* social = r.section(root, "social")) readSocial(r, *social, cfg);
  if (const Json* ads = r.section(root, "ads")) readStrings(r, *ads, "ads", cfg.ads);
  if (const Json* survey = r.section(root, "survey")) readStrings(r, *survey, "survey", cfg.survey);
  if (const Json* testAds = r.section(root, "testAds")) readTestAds(r, *testAds, cfg.testAds);
  return cfg;
}

AppConfig loadAppConfig(const std::string& path) {
  std::string error;
  std::optional<std::string> text = engine::Assets::read(path, kMaxFileBytes, error);
  if (!text) {
    engine::Log::error("config " + path + ": cannot be read (" + error +
                       "); the links out of the game are off");
    return {};
  }
  // The parser only views the text, which stays alive here until the call returns; the result
  // holds its own strings.
  return parseAppConfig(*text, path);
}

std::string defaultAppConfigPath() { return engine::Assets::path("config.json"); }

}  // namespace PairuGame
