#include "platform/sdl/sdl_paths.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/sdl/sdl_file_reader.h"

namespace engine {
namespace {

constexpr const char* kStoreFile = "progress.db";
/// The file that tells an asset folder from any other.
constexpr const char* kAssetMarker = "levels.json";

std::string homeStorePath() {
  const char* home = std::getenv("HOME");
  // Without a home the store lands beside the working folder: still kept, never lost.
  std::string base = home && *home ? std::string(home) + "/.local/share/pairu/" : "pairu/";
  return base + kStoreFile;
}

bool holdsAssets(const std::string& folder) {
  SDL_RWops* rw = SDL_RWFromFile((folder + kAssetMarker).c_str(), "rb");
  if (!rw) return false;
  SDL_RWclose(rw);
  return true;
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

std::string settingsPath(const std::string& file) {
  char* pref = SDL_GetPrefPath("pairu-studio", "pairu");
  if (!pref) return "";
  std::string path = std::string(pref) + file;
  SDL_free(pref);
  return path;
}

std::string findAssetRoot() {
  if (const char* dir = std::getenv("PAIRU_ASSET_DIR"); dir && *dir) {
    std::string folder = dir;
    if (folder.back() != '/') folder += '/';
    if (!holdsAssets(folder)) Log::error("assets: PAIRU_ASSET_DIR=" + folder + " holds no " + kAssetMarker);
    return folder;
  }
  // Android has no base path: its assets are read from the APK by relative names.
  char* base = SDL_GetBasePath();
  if (!base) return "";
  const std::string program = base;
  SDL_free(base);
  for (const char* below : {"assets/", "../share/pairu/"})
    if (holdsAssets(program + below)) return program + below;
  Log::error("assets: none next to the program (" + program + "assets/) nor in its prefix (" + program +
             "../share/pairu/); set PAIRU_ASSET_DIR to the asset folder");
  return program + "assets/";
}

void useSdlAssets() {
  Assets::setReader(std::make_unique<sdl::SdlFileReader>());
  Assets::setRoot(findAssetRoot());
}

}  // namespace engine
