#pragma once
// Small fixtures shared by the store tests: a scratch folder and a log collector.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "platform/log.h"

namespace engine::test_support {

/// A fresh folder per test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pairu-kv-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// Collects the error lines logged while it lives.
class ErrorLog {
 public:
  ErrorLog()
      : id_(Log::addSink([this](bool isError, const std::string& line) {
          std::lock_guard lock(mutex_);
          if (isError) lines_.push_back(line);
        })) {}
  ~ErrorLog() { Log::removeSink(id_); }
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;
  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  int id_;
};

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
