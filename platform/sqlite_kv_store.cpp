#include "platform/sqlite_kv_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <utility>

#include "platform/log.h"
#include "platform/sqlite_schema.h"

namespace engine {
namespace {

using OpenStatus = SqliteKvStore::OpenStatus;
using OpenResult = SqliteKvStore::OpenResult;

using namespace sqlite_schema;

/// Resets a statement when a call is done with it, so that no read stays open.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

std::string errorText(sqlite3* db) {
  return std::string(sqlite3_errmsg(db)) + " (code " + std::to_string(sqlite3_extended_errcode(db)) + ")";
}

bool writableHere(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  return access(path.c_str(), W_OK) == 0 && access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

// Codes about the place or the moment (cannot open, I/O, disk full, locked, out of memory)
// leave the file alone, so that no progress is lost: another session may well read it. So
// does a refused write where the file or its folder cannot be written. Every other failure
// comes from what the file holds (not a database, corrupt, a format or schema this SQLite
// cannot read, a header that forbids writing), and such a file is moved aside.
OpenStatus classify(sqlite3* db, int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_INTERRUPT: return OpenStatus::Unusable;
    case SQLITE_READONLY: {
      const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
      bool placeRefuses = code != SQLITE_READONLY || !file || !*file || !writableHere(file);
      return placeRefuses ? OpenStatus::Unusable : OpenStatus::Damaged;
    }
    default: return OpenStatus::Damaged;
  }
}

OpenResult ok() { return OpenResult{nullptr, OpenStatus::Ok, ""}; }

OpenResult failure(OpenStatus status, std::string problem) {
  return OpenResult{nullptr, status, std::move(problem)};
}

OpenResult failure(sqlite3* db, int code, const std::string& doing) {
  return failure(classify(db, code), doing + ": " + errorText(db));
}

bool exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

/// Runs a constant statement and collects the first column of each row as text.
int queryTexts(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    rows.emplace_back(text ? text : "");
  }
  sqlite3_finalize(raw);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int queryInt(sqlite3* db, const char* sql, int64_t& out) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(raw);
  out = rc == SQLITE_ROW ? sqlite3_column_int64(raw, 0) : 0;
  sqlite3_finalize(raw);
  return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

OpenResult checkIntegrity(sqlite3* db) {
  std::vector<std::string> rows;
  // The full check, not quick_check: that one misses keys out of order, and the game would
  // then not find the stored level. It is still fast at any size the game writes.
  int rc = queryTexts(db, "PRAGMA integrity_check(3)", rows);
  if (rc != SQLITE_OK) return failure(db, rc, "reading the file");
  if (rows.size() == 1 && rows.front() == "ok") return ok();
  std::string problem = "integrity check failed:";
  for (size_t i = 0; i < rows.size() && i < 3; ++i) problem += " " + rows[i] + ";";
  return failure(OpenStatus::Damaged, problem);
}

// WAL with synchronous=FULL syncs the log at every commit, so a returned write survives
// a crash or power loss. Where WAL is not available (no shared memory), a rollback journal
// needs synchronous=EXTRA to sync the directory after the journal is deleted.
OpenResult configureJournal(sqlite3* db) {
  std::vector<std::string> mode;
  int rc = queryTexts(db, "PRAGMA journal_mode = WAL", mode);
  if (rc != SQLITE_OK) return failure(db, rc, "setting the journal mode");
  const char* synchronous = "PRAGMA synchronous = FULL";
  if (mode.empty() || mode.front() != "wal") {
    Log::info("kv store: WAL is not available here; using a rollback journal");
    mode.clear();
    rc = queryTexts(db, "PRAGMA journal_mode = DELETE", mode);
    if (rc != SQLITE_OK) return failure(db, rc, "setting the journal mode");
    synchronous = "PRAGMA synchronous = EXTRA";
  }
  if (!exec(db, synchronous)) return failure(db, sqlite3_extended_errcode(db), "setting synchronous");
  return ok();
}

/// What sqlite_master and the header say about the file, read inside the open transaction.
struct SchemaFacts {
  int64_t applicationId = 0;
  int64_t userVersion = 0;
  int objectCount = 0;
  std::string tableSql;       ///< the text of table kv, empty when there is none
  std::string foreignObject;  ///< a trigger, view, table or index that is not ours
};

int readSchema(sqlite3* db, SchemaFacts& facts) {
  int rc = queryInt(db, "PRAGMA application_id", facts.applicationId);
  if (rc == SQLITE_OK) rc = queryInt(db, "PRAGMA user_version", facts.userVersion);
  if (rc != SQLITE_OK) return rc;
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_master", -1, &raw, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    auto column = [raw](int i) {
      auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, i));
      return std::string(text ? text : "");
    };
    ++facts.objectCount;
    bool isTable = column(0) == "table" && column(1) == "kv";
    bool isAutoIndex =
        column(0) == "index" && column(2) == "kv" && sqlite3_column_type(raw, 3) == SQLITE_NULL;
    if (isTable)
      facts.tableSql = column(3);
    else if (!isAutoIndex && facts.foreignObject.empty())
      facts.foreignObject = column(0) + " " + column(1);
  }
  sqlite3_finalize(raw);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string schemaProblem(const SchemaFacts& facts) {
  if (facts.applicationId != kApplicationId)
    return "wrong schema: application id " + std::to_string(facts.applicationId);
  if (facts.userVersion != kSchemaVersion)
    return "wrong schema: version " + std::to_string(facts.userVersion);
  if (facts.tableSql.empty()) return "wrong schema: no table kv";
  if (facts.tableSql != kCreateTable) return "wrong schema: table kv is " + facts.tableSql;
  if (!facts.foreignObject.empty()) return "wrong schema: unexpected " + facts.foreignObject;
  return "";
}

bool isFresh(const SchemaFacts& facts) {
  return facts.objectCount == 0 && facts.userVersion == 0 && facts.applicationId == 0;
}

// Runs before anything is written, so that a file that is not ours is moved aside exactly
// as it was found.
OpenResult checkSchema(sqlite3* db) {
  SchemaFacts facts;
  int rc = readSchema(db, facts);
  if (rc != SQLITE_OK) return failure(db, rc, "reading the schema");
  if (isFresh(facts)) return ok();
  std::string problem = schemaProblem(facts);
  return problem.empty() ? ok() : failure(OpenStatus::Damaged, problem);
}

OpenResult createOrConfirmSchema(sqlite3* db) {
  SchemaFacts facts;
  int rc = readSchema(db, facts);
  if (rc != SQLITE_OK) return failure(db, rc, "reading the schema");
  if (isFresh(facts)) {
    if (!exec(db, kCreateTable) || !exec(db, kSetApplicationId))
      return failure(db, sqlite3_extended_errcode(db), "creating the schema");
  } else if (std::string problem = schemaProblem(facts); !problem.empty()) {
    return failure(OpenStatus::Damaged, problem);  // changed since checkSchema
  }
  // Rewriting the version is also the proof that this place takes writes: a read-only
  // file or folder fails here rather than at the first progress save.
  if (!exec(db, kSetSchemaVersion)) return failure(db, sqlite3_extended_errcode(db), "writing the store");
  return ok();
}

// One transaction, so that a crash while a new file is set up leaves either an empty
// database (set up again next time) or the whole schema, never half of it.
OpenResult setUpSchema(sqlite3* db) {
  if (!exec(db, "BEGIN IMMEDIATE")) return failure(db, sqlite3_extended_errcode(db), "opening for writing");
  OpenResult result = createOrConfirmSchema(db);
  if (result.status == OpenStatus::Ok && !exec(db, "COMMIT"))
    result = failure(db, sqlite3_extended_errcode(db), "committing the schema");
  if (result.status != OpenStatus::Ok) exec(db, "ROLLBACK");
  if (result.status == OpenStatus::Ok && sqlite3_db_readonly(db, "main") == 1)
    result = failure(OpenStatus::Unusable, "the file is read-only");
  return result;
}

bool bindText(sqlite3_stmt* statement, int index, const std::string& text) {
  // data() is never null, so an empty string is bound as '' and not as NULL.
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
         SQLITE_OK;
}

std::string columnText(sqlite3_stmt* statement, int index) {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, index)))
              : std::string();
}

bool columnIsInt32(sqlite3_stmt* statement, int index) {
  if (sqlite3_column_type(statement, index) != SQLITE_INTEGER) return false;
  int64_t value = sqlite3_column_int64(statement, index);
  return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

}  // namespace

void SqliteKvStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteKvStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqliteKvStore::SqliteKvStore(Token, Db db, Statements statements, std::string path)
    : db_(std::move(db)), statements_(std::move(statements)), path_(std::move(path)) {}

SqliteKvStore::~SqliteKvStore() = default;

SqliteKvStore::OpenResult SqliteKvStore::open(const std::string& path) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) {
    std::string problem = db ? errorText(db.get()) : "out of memory";
    return failure(OpenStatus::Unusable, "opening: " + problem);
  }
  return prepareStore(std::move(db), path);
}

SqliteKvStore::OpenResult SqliteKvStore::prepareStore(Db db, const std::string& path) {
  sqlite3* handle = db.get();
  sqlite3_extended_result_codes(handle, 1);
  // Bounded wait for another connection's lock, so a second copy of the game never hangs.
  sqlite3_busy_timeout(handle, 2000);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  // Until the file is known to be ours, closing must not checkpoint its log into it (nor
  // delete the log): a bad file is moved aside with its log as it was found.
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Reading checks first, so that nothing is written to a file that turns out not ours.
  for (OpenResult (*step)(sqlite3*) : {checkIntegrity, checkSchema, configureJournal, setUpSchema}) {
    OpenResult result = step(handle);
    if (result.status != OpenStatus::Ok) return result;
  }
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  Statements statements;
  std::string problem;
  if (!prepareAll(handle, statements, problem))
    return failure(classify(handle, sqlite3_extended_errcode(handle)), problem);
  auto store = std::make_unique<SqliteKvStore>(Token{}, std::move(db), std::move(statements), path);
  return OpenResult{std::move(store), OpenStatus::Ok, ""};
}

bool SqliteKvStore::prepareAll(sqlite3* db, Statements& out, std::string& problem) {
  const std::pair<Statement*, const char*> all[] = {
      {&out.setInt,
       "INSERT INTO kv (key, int_value, text_value) VALUES (?1, ?2, NULL) "
       "ON CONFLICT (key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL"},
      {&out.setString,
       "INSERT INTO kv (key, int_value, text_value) VALUES (?1, NULL, ?2) "
       "ON CONFLICT (key) DO UPDATE SET int_value = NULL, text_value = excluded.text_value"},
      {&out.getValue, "SELECT int_value, text_value FROM kv WHERE key = ?1"},
      {&out.hasKey, "SELECT 1 FROM kv WHERE key = ?1"},
      {&out.deleteKey, "DELETE FROM kv WHERE key = ?1"},
      {&out.deleteAll, "DELETE FROM kv"},
      {&out.entries, "SELECT key, int_value, text_value FROM kv ORDER BY key"},
  };
  for (const auto& [statement, sql] : all) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
      problem = "preparing statements: " + errorText(db);
      return false;
    }
    statement->reset(raw);
  }
  return true;
}

void SqliteKvStore::logFailure(const std::string& what) const {
  Log::error("kv store: " + what + " in " + path_ + " failed: " + errorText(db_.get()));
}

void SqliteKvStore::runWrite(sqlite3_stmt* statement, const std::string& what) {
  if (sqlite3_step(statement) != SQLITE_DONE) logFailure(what);
}

void SqliteKvStore::setInt(const std::string& key, int32_t value) {
  sqlite3_stmt* statement = statements_.setInt.get();
  StatementUse use(statement);
  if (!bindText(statement, 1, key) || sqlite3_bind_int64(statement, 2, value) != SQLITE_OK)
    return logFailure("binding '" + key + "'");
  runWrite(statement, "writing '" + key + "'");
}

void SqliteKvStore::setString(const std::string& key, const std::string& value) {
  sqlite3_stmt* statement = statements_.setString.get();
  StatementUse use(statement);
  if (!bindText(statement, 1, key) || !bindText(statement, 2, value))
    return logFailure("binding '" + key + "'");
  runWrite(statement, "writing '" + key + "'");
}

bool SqliteKvStore::stepForKey(sqlite3_stmt* statement, const std::string& key) const {
  if (!bindText(statement, 1, key)) {
    logFailure("binding '" + key + "'");
    return false;
  }
  int rc = sqlite3_step(statement);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) logFailure("reading '" + key + "'");
  return rc == SQLITE_ROW;
}

int32_t SqliteKvStore::getInt(const std::string& key, int32_t fallback) const {
  sqlite3_stmt* statement = statements_.getValue.get();
  StatementUse use(statement);
  if (stepForKey(statement, key) && columnIsInt32(statement, 0))
    return static_cast<int32_t>(sqlite3_column_int64(statement, 0));
  return fallback;
}

std::string SqliteKvStore::getString(const std::string& key, const std::string& fallback) const {
  sqlite3_stmt* statement = statements_.getValue.get();
  StatementUse use(statement);
  if (stepForKey(statement, key) && sqlite3_column_type(statement, 1) == SQLITE_TEXT)
    return columnText(statement, 1);
  return fallback;
}

bool SqliteKvStore::hasKey(const std::string& key) const {
  sqlite3_stmt* statement = statements_.hasKey.get();
  StatementUse use(statement);
  return stepForKey(statement, key);
}

void SqliteKvStore::deleteKey(const std::string& key) {
  sqlite3_stmt* statement = statements_.deleteKey.get();
  StatementUse use(statement);
  if (!bindText(statement, 1, key)) return logFailure("binding '" + key + "'");
  runWrite(statement, "deleting '" + key + "'");
}

void SqliteKvStore::deleteAll() {
  sqlite3_stmt* statement = statements_.deleteAll.get();
  StatementUse use(statement);
  runWrite(statement, "deleting every key");
}

void SqliteKvStore::beginBatch() {
  if (batchDepth_++ > 0) return;
  // IMMEDIATE takes the write lock now, so the save cannot fail halfway for want of it. If
  // even that fails, the writes still go through one by one: better apart than lost.
  inTransaction_ = exec(db_.get(), "BEGIN IMMEDIATE");
  if (!inTransaction_) logFailure("starting a save");
}

void SqliteKvStore::endBatch() {
  if (--batchDepth_ > 0 || !inTransaction_) return;
  inTransaction_ = false;
  if (exec(db_.get(), "COMMIT")) return;
  logFailure("committing a save");
  exec(db_.get(), "ROLLBACK");
}

std::vector<std::pair<std::string, KvStore::Value>> SqliteKvStore::entries() const {
  std::vector<std::pair<std::string, Value>> result;
  sqlite3_stmt* statement = statements_.entries.get();
  StatementUse use(statement);
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    std::string key = columnText(statement, 0);
    if (columnIsInt32(statement, 1))
      result.emplace_back(std::move(key), static_cast<int32_t>(sqlite3_column_int64(statement, 1)));
    else
      result.emplace_back(std::move(key), columnText(statement, 2));
  }
  if (rc != SQLITE_DONE) logFailure("listing the entries");
  return result;
}

}  // namespace engine
