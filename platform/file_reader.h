#pragma once
// Whole-file reads, behind an interface so that the game reads its files the platform's
// way: from folders on a desktop, from inside the package on a phone.
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

class FileReader {
 public:
  virtual ~FileReader() = default;
  /// The bytes of the file at `path`; nothing, with `error` saying why, when it cannot be
  /// read or is larger than `maxBytes`.
  virtual std::optional<std::string> read(const std::string& path, size_t maxBytes,
                                          std::string& error) const = 0;
};

}  // namespace engine
