#include "platform/sdl/sdl_paths.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/log.h"

namespace engine {
namespace {

constexpr const char* kStoreFile = "progress.db";

std::string homeStorePath() {
  const char* home = std::getenv("HOME");
  // Without a home the store lands beside the working folder: still kept, never lost.
  std::string base = home && *home ? std::string(home) + "/.local/share/pairu/" : "pairu/";
  return base + kStoreFile;
}

}  // namespace

std::string defaultStorePath() {
  // SDL_GetPrefPath creates the folder; it returns null when it cannot.
  char* pref = SDL_GetPrefPath("pairu-studio", "pairu");
  if (!pref) {
    std::string fallback = homeStorePath();
    Log::error(std::string("paths: no per-user data folder from SDL (") + SDL_GetError() + "); using " +
               fallback);
    return fallback;
  }
  std::string path = std::string(pref) + kStoreFile;
  SDL_free(pref);
  return path;
}

}  // namespace engine
