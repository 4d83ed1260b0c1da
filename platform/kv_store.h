#pragma once
// The persistent key-value store: 32-bit integers and strings under string keys.
// Every write is committed before the call returns, unless a Batch is open: then the writes
// of the batch are committed together when it ends, so that a crash keeps all of them or
// none. The game keeps no cache of the store.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class KvStore {
 public:
  using Value = std::variant<int32_t, std::string>;
  virtual ~KvStore() = default;
  KvStore() = default;
  KvStore(const KvStore&) = delete;
  KvStore& operator=(const KvStore&) = delete;

  virtual void setInt(const std::string& key, int32_t value) = 0;
  /// The stored integer, or `fallback` when the key is absent or holds a string.
  virtual int32_t getInt(const std::string& key, int32_t fallback = 0) const = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  /// The stored string, or `fallback` when the key is absent or holds an integer.
  virtual std::string getString(const std::string& key, const std::string& fallback = "") const = 0;
  virtual bool hasKey(const std::string& key) const = 0;
  virtual void deleteKey(const std::string& key) = 0;
  virtual void deleteAll() = 0;
  /// Every entry, sorted by key.
  virtual std::vector<std::pair<std::string, Value>> entries() const = 0;

  /// One save made of several writes: they reach the store as one step when the outermost
  /// batch ends. Batches nest; reads inside a batch see its writes. A null store is allowed
  /// and does nothing.
  class Batch {
   public:
    explicit Batch(KvStore* store);
    explicit Batch(KvStore& store) : Batch(&store) {}
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    KvStore* store_;
  };

 protected:
  /// Called by Batch around its writes; a store whose writes are atomic anyway ignores them.
  virtual void beginBatch() {}
  virtual void endBatch() {}
};

/// A store that lives in memory only.
std::unique_ptr<KvStore> makeMemoryStore();

/// Opens (or creates) the SQLite store at `path`. A damaged or unreadable file is moved
/// aside and replaced by a fresh store, with an error line in the log; a location that
/// cannot be written gives an in-memory store, also logged. Never returns null.
std::unique_ptr<KvStore> openStore(const std::string& path);

}  // namespace engine
