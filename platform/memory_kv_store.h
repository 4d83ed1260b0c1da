#pragma once
// The key-value store in memory: for tests, and for a session whose store file cannot be
// written. Same rules as the file store: a key holds one int or one string.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/kv_store.h"

namespace engine {

class MemoryKvStore final : public KvStore {
 public:
  void setInt(const std::string& key, int32_t value) override;
  int32_t getInt(const std::string& key, int32_t fallback = 0) const override;
  void setString(const std::string& key, const std::string& value) override;
  std::string getString(const std::string& key, const std::string& fallback = "") const override;
  bool hasKey(const std::string& key) const override;
  void deleteKey(const std::string& key) override;
  void deleteAll() override;
  std::vector<std::pair<std::string, Value>> entries() const override;

 private:
  // Ordered by byte value, as SQLite orders its keys, so both stores list alike.
  std::map<std::string, Value> values_;
};

}  // namespace engine
