// The configuration reader on any text: whatever it keeps must be safe to hand to the
// system's opener (an https address, or one of the store application's own scheme), and
// nothing crashes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/app_config.h"
#include "game/external_link.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  PairuGame::AppConfig cfg = PairuGame::parseAppConfig(text, "fuzz.json");
  using PairuGame::isOpenableAddress;
  bool safe = (cfg.storeAddress.empty() || isOpenableAddress(cfg.storeAddress, cfg.storeScheme)) &&
              (cfg.facebookLink.empty() || isOpenableAddress(cfg.facebookLink)) &&
              (cfg.twitterLink.empty() || isOpenableAddress(cfg.twitterLink));
  bool allowedScheme = cfg.storeScheme.empty() || cfg.storeScheme == "https" || cfg.storeScheme == "market";
  if (!safe || !allowedScheme) __builtin_trap();
  return 0;
}
