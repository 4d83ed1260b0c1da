#pragma once
// Where the game's assets are and how they are read. The backend sets both before the first
// scene: the folder (next to the program, its install prefix, or the package's own asset
// store, which is an empty root) and the reader every asset goes through.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_reader.h"

namespace engine {

class Assets {
 public:
  /// Asset names are relative to this folder ("" or ending in '/').
  static const std::string& root();
  static void setRoot(std::string folder);
  /// The path of the asset `name` ("ui/panel.png"); an absolute name is kept as it is.
  static std::string path(const std::string& name);
  /// Reads the file at `path` (see path()) through the installed reader; nothing, with
  /// `error`, when it cannot be read or no reader is installed.
  static std::optional<std::string> read(const std::string& path, size_t maxBytes, std::string& error);
  /// Installs the reader every asset goes through (null: none).
  static void setReader(std::unique_ptr<FileReader> reader);
  static bool hasReader();
};

}  // namespace engine
