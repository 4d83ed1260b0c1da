/*
 * Holds sprite sources in one process-wide map keyed by name. Adding builds a fresh entry and
 * replaces any earlier one of that name whole, so no old path or pixels linger.
 */
#include "platform/sprites.h"

#include <utility>

namespace engine {
namespace {
std::map<std::string, SpriteSource>& registry() {
  // Built on first use, so it exists even for callers running during static initialization.
  static std::map<std::string, SpriteSource> r;
  return r;
}
}  // namespace

void Sprites::addFile(const std::string& name, const std::string& path) {
  SpriteSource s;
  s.path = path;
  registry()[name] = std::move(s);
}

void Sprites::addPixels(const std::string& name, int width, int height, std::vector<uint32_t> pixels) {
  SpriteSource s;
  s.width = width;
  s.height = height;
  s.pixels = std::move(pixels);
  registry()[name] = std::move(s);
}

const SpriteSource* Sprites::find(const std::string& name) {
  auto it = registry().find(name);
  // The pointer outlasts later additions but not a clear.
  return it == registry().end() ? nullptr : &it->second;
}

const std::map<std::string, SpriteSource>& Sprites::all() { return registry(); }
void Sprites::clear() { registry().clear(); }

}  // namespace engine
