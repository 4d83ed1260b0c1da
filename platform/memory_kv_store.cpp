/*
 * Holds each key's value in a single variant slot, so storing a string over an int replaces it.
 * Reading a key as the type it does not hold gives the fallback, just as a missing key does.
 */
#include "platform/memory_kv_store.h"

namespace engine {

void MemoryKvStore::setInt(const std::string& key, int32_t value) { values_[key] = value; }

int32_t MemoryKvStore::getInt(const std::string& key, int32_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // get_if yields null when the slot holds a string; nothing is converted or thrown.
  const auto* value = std::get_if<int32_t>(&it->second);
  return value ? *value : fallback;
}

void MemoryKvStore::setString(const std::string& key, const std::string& value) { values_[key] = value; }

std::string MemoryKvStore::getString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* value = std::get_if<std::string>(&it->second);
  return value ? *value : fallback;
}

bool MemoryKvStore::hasKey(const std::string& key) const { return values_.contains(key); }

void MemoryKvStore::deleteKey(const std::string& key) { values_.erase(key); }

void MemoryKvStore::deleteAll() { values_.clear(); }

// A copy in key order, unaffected by later changes to the store.
std::vector<std::pair<std::string, KvStore::Value>> MemoryKvStore::entries() const {
  return {values_.begin(), values_.end()};
}

std::unique_ptr<KvStore> makeMemoryStore() { return std::make_unique<MemoryKvStore>(); }

}  // namespace engine
