/*
 * Keeps the asset root and the file reader in one state shared by the whole program. Resolving and
 * reading are separate steps: read() hands its path to the reader unchanged, so a relative name
 * goes through path() first.
 */
#include "platform/assets.h"

#include <utility>

namespace engine {
namespace {

struct AssetState {
  std::string root;
  std::unique_ptr<FileReader> reader;
};

AssetState& state() {
  static AssetState s;
  return s;
}

}  // namespace

const std::string& Assets::root() { return state().root; }

// "data" becomes "data/", so path("a.png") gives "data/a.png". An empty root gets no slash, which
// would turn every name into an absolute one.
void Assets::setRoot(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  state().root = std::move(folder);
}

std::string Assets::path(const std::string& name) {
  if (!name.empty() && name.front() == '/') return name;
  return state().root + name;
}

std::optional<std::string> Assets::read(const std::string& path, size_t maxBytes, std::string& error) {
  if (!state().reader) {
    error = "no file reader is installed";
    return std::nullopt;
  }
  return state().reader->read(path, maxBytes, error);
}

void Assets::setReader(std::unique_ptr<FileReader> reader) { state().reader = std::move(reader); }
bool Assets::hasReader() { return state().reader != nullptr; }

}  // namespace engine
