/*
 * Turns the manifests of two asset folders into registered sprites. registerManifestSprites()
 * reads each manifest, spriteFiles() picks out the acceptable file names and gathers complaints,
 * and those are logged after the good names have been registered.
 */
#include "screens/sprite_manifest.h"

#include <nlohmann/json.hpp>

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/sprites.h"

namespace PairuGame {
namespace {

// 1 << 20 is 1,048,576 bytes, the size limit handed to the manifest read.
constexpr size_t kMaxManifestBytes = 1u << 20;

// "panel.png" passes; ".png", "a/b.png" and "A.PNG" do not, as the suffix test is case-sensitive.
bool plainPngName(const std::string& name) {
  return name.size() > 4 && name.ends_with(".png") && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.front() != '.';
}

}  // namespace

std::vector<std::string> spriteFiles(std::string_view text, const std::string& listKey,
                                     const std::string& sourceName, std::vector<std::string>& errors) {
  // With exceptions turned off, bad JSON gives a discarded value, which the next test catches.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains(listKey) || !doc[listKey].is_array()) {
    errors.push_back(sourceName + ": not a sprite manifest with a list \"" + listKey + "\"");
    return {};
  }
  std::vector<std::string> files;
  for (const auto& entry : doc[listKey]) {
    // An entry that is not an object gets end() as well, so the test below stops before it
    // dereferences `file`.
    const auto file = entry.is_object() ? entry.find("file") : entry.end();
    if (file == entry.end() || !file->is_string() || !plainPngName(file->get<std::string>())) {
      errors.push_back(sourceName + ": skipped the entry " + entry.dump() +
                       " (not a PNG file of the folder)");
      continue;
    }
    files.push_back(file->get<std::string>());
  }
  return files;
}

void registerManifestSprites() {
  const std::pair<const char*, const char*> folders[] = {{"ui", "sprites"}, {"tiles", "tiles"}};
  for (auto [folder, listKey] : folders) {
    const std::string manifest = engine::Assets::path(std::string(folder) + "/manifest.json");
    std::string error;
    std::optional<std::string> text = engine::Assets::read(manifest, kMaxManifestBytes, error);
    // One unreadable manifest costs only its own folder; the loop goes on to the next.
    if (!text) {
      engine::Log::error("sprites: " + error + "; the " + folder + " pictures are missing");
      continue;
    }
    std::vector<std::string> errors;
    // Cutting four characters turns "panel.png" into "panel"; plainPngName() has made sure that
    // each name is longer than that.
    for (const std::string& file : spriteFiles(*text, listKey, manifest, errors))
      engine::Sprites::addFile(file.substr(0, file.size() - 4),
                               engine::Assets::path(std::string(folder) + "/" + file));
    for (const std::string& e : errors) engine::Log::error("sprites: " + e);
  }
}

}  // namespace PairuGame
