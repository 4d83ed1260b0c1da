#pragma once
// A look at the store's log (the "-wal" file) before SQLite reads it. SQLite takes the log up
// to its first frame that fails its checksum and drops the rest without a word, as it must
// after a crash in the middle of a write. A crash only ever cuts the log's end, though; a
// frame that fails while good frames of the same log follow it means the file was damaged,
// and reading on would silently lose every save after it.
#include <string>

namespace engine {

class SqliteWal {
 public:
  /// What is wrong with the log at `walPath`, or "" when it is absent, empty or sound up to a
  /// cut end.
  static std::string damage(const std::string& walPath);
};

}  // namespace engine
