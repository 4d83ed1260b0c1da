#pragma once
// What only the store tests need, on top of the shared fixtures.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kv_store.h"
#include "platform/memory_kv_store.h"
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

/// A memory store that tells how the writes arrived: a save made as one step opens one
/// batch and writes nothing outside it.
class SaveRecorder final : public KvStore {
 public:
  /// Outermost batches that ended since the last clearCounts().
  int batches() const { return batches_; }
  /// Writes (sets and deletes) made outside any batch since the last clearCounts().
  int looseWrites() const { return loose_; }
  int writes() const { return writes_; }
  void clearCounts() { batches_ = loose_ = writes_ = 0; }

  void setInt(const std::string& key, int32_t value) override {
    wrote();
    memory_.setInt(key, value);
  }
  int32_t getInt(const std::string& key, int32_t fallback = 0) const override {
    return memory_.getInt(key, fallback);
  }
  void setString(const std::string& key, const std::string& value) override {
    wrote();
    memory_.setString(key, value);
  }
  std::string getString(const std::string& key, const std::string& fallback = "") const override {
    return memory_.getString(key, fallback);
  }
  bool hasKey(const std::string& key) const override { return memory_.hasKey(key); }
  void deleteKey(const std::string& key) override {
    wrote();
    memory_.deleteKey(key);
  }
  void deleteAll() override {
    wrote();
    memory_.deleteAll();
  }
  std::vector<std::pair<std::string, Value>> entries() const override { return memory_.entries(); }

 protected:
  void beginBatch() override { ++depth_; }
  void endBatch() override { batches_ += --depth_ == 0; }

 private:
  void wrote() {
    ++writes_;
    loose_ += depth_ == 0;
  }
  MemoryKvStore memory_;
  int depth_ = 0, batches_ = 0, loose_ = 0, writes_ = 0;
};

}  // namespace engine::test_support
