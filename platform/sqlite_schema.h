#pragma once
// The layout of the store's SQLite file, shared by the store and by the salvage of a damaged
// file.
#include <cstdint>

namespace engine::sqlite_schema {

// The schema is compared as text with what SQLite keeps in sqlite_master, so any change
// here needs a new user_version and a migration. The CHECKs keep a hand-edited or foreign
// row from ever reaching the game as a value of the wrong kind or range.
constexpr const char* kCreateTable =
    "CREATE TABLE kv ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "int_value INTEGER, "
    "text_value TEXT, "
    "CHECK ((int_value IS NULL) <> (text_value IS NULL)), "
    "CHECK (int_value IS NULL OR (typeof(int_value) = 'integer' "
    "AND int_value BETWEEN -2147483648 AND 2147483647)), "
    "CHECK (text_value IS NULL OR typeof(text_value) = 'text')"
    ") WITHOUT ROWID";
constexpr int64_t kSchemaVersion = 1;
constexpr const char* kSetSchemaVersion = "PRAGMA user_version = 1";
constexpr int64_t kApplicationId = 0x50414952;  // "PAIR" in the file header
constexpr const char* kSetApplicationId = "PRAGMA application_id = 1346455890";
static_assert(kApplicationId == 1346455890);

}  // namespace engine::sqlite_schema
