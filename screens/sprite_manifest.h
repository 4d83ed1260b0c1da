#pragma once
// The sprite list of an asset folder, from its manifest.json: {"LIST": [{"file": "x.png"}, ...]}.
// The game never lists a folder, since a package's assets (an APK's) cannot be listed.
#include <string>
#include <string_view>
#include <vector>

namespace PairuGame {

/// The file names under `listKey` in the manifest `text`; those that are not plain PNG names
/// in the folder itself (a path, a "..") are skipped with an `errors` line, as is a bad
/// manifest as a whole.
std::vector<std::string> spriteFiles(std::string_view text, const std::string& listKey,
                                     const std::string& sourceName, std::vector<std::string>& errors);

/// Registers every sprite the manifests of the asset folders "ui" and "tiles" list, by file
/// name without ".png". Logs what it cannot read.
void registerManifestSprites();

}  // namespace PairuGame
