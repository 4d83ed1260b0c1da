#pragma once
// What only the store tests need, on top of the shared fixtures.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace engine::test_support {

/// The database files that damaged stores were moved to in `dir`, without SQLite's
/// companion files (-wal, -shm, -journal) that travel with them.
inline std::vector<std::filesystem::path> damagedCopies(const TempDir& dir) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    std::string name = entry.path().filename().string();
    bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
    if (name.find(".damaged-") != std::string::npos && !companion) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace engine::test_support
