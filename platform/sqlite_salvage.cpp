#include "platform/sqlite_salvage.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <memory>

#include "platform/sqlite_schema.h"

namespace engine {
namespace {

using Rows = std::map<std::string, KvStore::Value>;

/// A private copy larger than this is not made (the store refuses such files anyway).
constexpr uint64_t kMaxCopyBytes = uint64_t{16} << 20;
/// SQLite may read a little past the end of a maliciously shaped copy; this keeps it inside.
constexpr size_t kCopySlack = 4096;

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

enum class ScanEnd { Done, Stopped, NoTable };

std::string immutableUri(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

std::string columnText(sqlite3_stmt* statement, int index) {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, index)))
              : std::string();
}

/// Keeps a row only when it is what the store itself would have written.
void addRow(sqlite3_stmt* row, Rows& rows) {
  if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return;
  int intType = sqlite3_column_type(row, 1), textType = sqlite3_column_type(row, 2);
  if (intType == SQLITE_INTEGER && textType == SQLITE_NULL) {
    int64_t value = sqlite3_column_int64(row, 1);
    if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
      rows.try_emplace(columnText(row, 0), static_cast<int32_t>(value));
  } else if (intType == SQLITE_NULL && textType == SQLITE_TEXT) {
    rows.try_emplace(columnText(row, 0), columnText(row, 2));
  }
}

/// Adds the rows of kv in key order (or backwards) until the end or the first error.
ScanEnd scan(sqlite3* db, bool backwards, Rows& rows) {
  const char* sql = backwards ? "SELECT key, int_value, text_value FROM kv ORDER BY key DESC"
                              : "SELECT key, int_value, text_value FROM kv ORDER BY key";
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return ScanEnd::NoTable;
  int rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) addRow(raw, rows);
  sqlite3_finalize(raw);
  return rc == SQLITE_DONE ? ScanEnd::Done : ScanEnd::Stopped;
}

// A damaged page stops a walk; walking back from the other end reads what lies beyond it.
ScanEnd scanBothWays(sqlite3* db, Rows& rows) {
  ScanEnd end = scan(db, false, rows);
  if (end == ScanEnd::Stopped) scan(db, true, rows);
  return end;
}

Db openReader(const std::string& name, int flags) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) return nullptr;
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_exec(raw, "PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr);
  return db;
}

/// True when the walk reached the end. Read-only, and as immutable where even reading
/// needs files that cannot be made here (a read-only folder).
bool readFromDisk(const std::string& path, Rows& rows) {
  for (bool immutable : {false, true}) {
    int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
    Db db = openReader(immutable ? immutableUri(path) : path, flags);
    if (!db) continue;
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    ScanEnd end = scanBothWays(db.get(), rows);
    if (end == ScanEnd::Done) return true;
    if (!rows.empty()) return false;
  }
  return false;
}

uint32_t headerWord(const std::string& bytes, size_t at) {
  auto byte = [&](size_t i) { return uint32_t(static_cast<unsigned char>(bytes[at + i])); };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

void setHeaderWord(std::string& bytes, size_t at, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

/// The file's bytes, when it is an SQLite file small enough to copy.
bool readCopy(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  auto size = static_cast<uint64_t>(in.tellg());
  if (size < 100 || size > kMaxCopyBytes) return false;
  bytes.resize(size);
  in.seekg(0);
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return false;
  return bytes.compare(0, 16, std::string("SQLite format 3\0", 16)) == 0;
}

// Header fields that SQLite checks before it reads a page: the read and write versions (a
// copy in memory keeps no log, so both are set to the rollback journal's), the fixed payload
// fractions, the schema format and the text encoding.
void mendHeader(std::string& bytes) {
  bytes[18] = bytes[19] = 1;
  bytes[21] = 64;
  bytes[22] = 32;
  bytes[23] = 32;
  if (uint32_t format = headerWord(bytes, 44); format < 1 || format > 4) setHeaderWord(bytes, 44, 4);
  if (uint32_t encoding = headerWord(bytes, 56); encoding > 3) setHeaderWord(bytes, 56, 1);
}

// Puts our own text back as the stored schema of kv; only ever done on the private copy.
void mendSchema(sqlite3* db) {
  sqlite3_exec(db, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, "UPDATE sqlite_master SET sql = ?1 WHERE type = 'table' AND name = 'kv'", -1,
                         &raw, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(raw, 1, sqlite_schema::kCreateTable, -1, SQLITE_STATIC);
    sqlite3_step(raw);
  }
  sqlite3_finalize(raw);
  sqlite3_exec(db, "PRAGMA writable_schema = RESET", nullptr, nullptr, nullptr);
}

void readFromCopy(const std::string& path, Rows& rows) {
  std::string bytes;
  if (!readCopy(path, bytes)) return;
  bool ours = headerWord(bytes, 68) == sqlite_schema::kApplicationId;
  mendHeader(bytes);
  Db db = openReader(":memory:", SQLITE_OPEN_READWRITE);
  if (!db) return;
  auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size() + kCopySlack));
  if (!buffer) return;
  std::memcpy(buffer, bytes.data(), bytes.size());
  std::memset(buffer + bytes.size(), 0, kCopySlack);
  auto size = static_cast<sqlite3_int64>(bytes.size());
  // SQLite frees the buffer itself, also when this fails.
  if (sqlite3_deserialize(db.get(), "main", buffer, size, size + kCopySlack,
                          SQLITE_DESERIALIZE_FREEONCLOSE) != SQLITE_OK)
    return;
  if (scanBothWays(db.get(), rows) != ScanEnd::NoTable) return;
  // A stored schema that does not parse hides the table; in a file of ours it can only be
  // our own text, damaged.
  if (ours && (sqlite3_errcode(db.get()) & 0xff) == SQLITE_CORRUPT) {
    mendSchema(db.get());
    scanBothWays(db.get(), rows);
  }
}

}  // namespace

SqliteSalvage::Entries SqliteSalvage::read(const std::string& path) {
  Rows rows;
  if (!readFromDisk(path, rows)) readFromCopy(path, rows);
  return {rows.begin(), rows.end()};
}

}  // namespace engine
