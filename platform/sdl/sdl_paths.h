#pragma once
// Where the game keeps its files on this device, and where it finds its assets.
#include <string>

namespace engine {

/// The store file in the per-user data folder SDL picks for the studio and game; when SDL
/// cannot give one, $HOME/.local/share/pairu/progress.db.
std::string defaultStorePath();

/// A settings file of the game's own (not the store) beside the store, in the per-user data
/// folder; "" when SDL cannot give that folder.
std::string settingsPath(const std::string& file);

/// The asset folder: $PAIRU_ASSET_DIR when set, else `assets/` next to the program (a build
/// tree), else `../share/pairu/` from it (an install prefix), else "" (the package's own
/// assets, as on Android). A folder counts when it holds levels.json.
std::string findAssetRoot();

/// Makes SDL's file layer the reader of every asset and sets the asset folder from
/// findAssetRoot(). Needs no display.
void useSdlAssets();

}  // namespace engine
