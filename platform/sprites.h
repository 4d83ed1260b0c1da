#pragma once
// The registry of sprites by name. A sprite is an image file (PNG or SVG) or pixels made
// by the game at run time; backends turn it into a texture when they first draw it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct SpriteSource {
  std::string path;              ///< image file, or empty when `pixels` holds the image
  int width = 0, height = 0;     ///< pixel size of `pixels` (or the file's, when known)
  std::vector<uint32_t> pixels;  ///< RGBA8888, row-major, top row first
};

class Sprites {
 public:
  static void addFile(const std::string& name, const std::string& path);
  static void addPixels(const std::string& name, int width, int height, std::vector<uint32_t> pixels);
  /// nullptr when no sprite has that name.
  static const SpriteSource* find(const std::string& name);
  static const std::map<std::string, SpriteSource>& all();
  static void clear();
};

}  // namespace engine
