#pragma once
// The key-value store in one SQLite file. Every call is its own autocommitted statement in
// WAL mode with synchronous=FULL, so a write is on disk when the call returns; a batch is one
// transaction, on disk when the batch ends. No value is cached here. Errors after opening
// are logged and give the caller's fallback.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/kv_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteKvStore final : public KvStore {
  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Db = std::unique_ptr<sqlite3, DbCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
  /// The prepared statements, one per operation, prepared once at open.
  struct Statements {
    Statement setInt, setString, getValue, hasKey, deleteKey, deleteAll, entries;
  };
  /// Only open() can make a store; the constructor is public for make_unique alone.
  struct Token {};

 public:
  /// Why a file could not be used; decides whether it is moved aside or left alone.
  enum class OpenStatus {
    Ok,
    Damaged,   ///< not a database, corrupt, unreadable here or a foreign schema: safe to move aside
    Unusable,  ///< cannot be opened, read or written here; the file itself may be fine
  };
  struct OpenResult {
    std::unique_ptr<SqliteKvStore> store;  ///< set only when status is Ok
    OpenStatus status = OpenStatus::Unusable;
    std::string problem;  ///< what went wrong, for the log
  };

  /// Opens or creates the file, checks its integrity and schema. Touches nothing beyond
  /// SQLite's own files; the caller decides what to do with a bad one.
  static OpenResult open(const std::string& path);

  SqliteKvStore(Token, Db db, Statements statements, std::string path);
  ~SqliteKvStore() override;

  void setInt(const std::string& key, int32_t value) override;
  int32_t getInt(const std::string& key, int32_t fallback = 0) const override;
  void setString(const std::string& key, const std::string& value) override;
  std::string getString(const std::string& key, const std::string& fallback = "") const override;
  bool hasKey(const std::string& key) const override;
  void deleteKey(const std::string& key) override;
  void deleteAll() override;
  std::vector<std::pair<std::string, Value>> entries() const override;

 protected:
  void beginBatch() override;
  void endBatch() override;

 private:
  static OpenResult prepareStore(Db db, const std::string& path);
  static bool prepareAll(sqlite3* db, Statements& out, std::string& problem);

  /// Runs a write statement that is already bound; logs a failure naming `what`.
  void runWrite(sqlite3_stmt* statement, const std::string& what);
  void logFailure(const std::string& what) const;
  /// Binds `key` and steps a lookup; true when it found a row (failures are logged).
  bool stepForKey(sqlite3_stmt* statement, const std::string& key) const;

  Db db_;
  Statements statements_;
  std::string path_;
  int batchDepth_ = 0;
  bool inTransaction_ = false;  ///< the outermost batch began a transaction
};

}  // namespace engine
