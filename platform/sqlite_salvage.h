#pragma once
// What can still be read from a store file that failed its checks: damaged pages, keys out
// of order, a header or a stored schema that SQLite refuses. The file is only ever read,
// never written, so the copy moved aside stays as it was found.
#include <string>
#include <utility>
#include <vector>

#include "platform/kv_store.h"

namespace engine {

class SqliteSalvage {
 public:
  using Entries = std::vector<std::pair<std::string, KvStore::Value>>;

  /// The well-formed entries of table kv that can be read from `path`, sorted by key.
  /// Reads the file as it lies on disk (with its log) first; when that stops short, reads a
  /// private copy in memory whose header and schema text are mended. Empty when nothing can
  /// be read, or when the file is not one of ours.
  static Entries read(const std::string& path);
};

}  // namespace engine
