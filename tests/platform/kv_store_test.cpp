/*
 * Exercises the key-value store through its public interface, then reaches around it to the
 * database file itself. One parameterised suite runs the same round-trip, replacement, deletion
 * and ordering checks on a memory store and a file store. The rest concern the file store: helpers
 * edit its bytes, its log or its schema while no store has it open, then openStore must rescue
 * what it can, move the old file aside and log one line, or fall back to memory. An ErrorLog is
 * usually created after the damage is done, so the lines it counts come from the store under test.
 */
#include "platform/kv_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/memory_kv_store.h"
#include "tests/platform/store_test_support.h"

namespace {

namespace fs = std::filesystem;
using engine::KvStore;
using engine::test_support::damagedCopies;
using engine::test_support::ErrorLog;
using engine::test_support::TempDir;

// A file that cannot be opened reads as an empty string, because the iterator pair is at its end
// from the start. Binary mode keeps the bytes exact for the comparisons below.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the bytes are flushed and the file closed before the caller's next
// statement opens it again. NUL bytes are written too, since the string carries its own length.
void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// Runs SQL on a file with a connection of the test's own, outside the store.
void rawExec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The message is copied before sqlite3_free releases it, and the connection is closed before the
  // result is asserted, so a failing statement leaves nothing open.
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The cast is made on a pointer, so a store of another kind gives null instead of throwing. Tests
// use this to tell a real file store from the fallback.
bool isMemoryStore(const KvStore& store) {
  return dynamic_cast<const engine::MemoryKvStore*>(&store) != nullptr;
}

// ---- Behaviour shared by both stores -------------------------------------------------

struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<KvStore>(const TempDir&)> make;
};

// Runs each shared test once per StoreKind. TearDown adds a check to them all: ordinary use,
// including reads of absent keys or of the other type, must log no error.
class KvStoreBothKinds : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    store_ = GetParam().make(dir_);
    ASSERT_TRUE(store_);
  }
  void TearDown() override { EXPECT_EQ(errors_.lines(), std::vector<std::string>{}); }

  TempDir dir_;
  ErrorLog errors_;
  // Declared last so that it is destroyed first: the store closes while its folder and the error
  // log still exist.
  std::unique_ptr<KvStore> store_;
};

// Values that break careless storage: quotes, SQL text, parameter markers, multi-byte characters,
// an embedded NUL and a long run. The NUL string needs its explicit length of 10 (3 + 1 + 6
// bytes), as the plain constructor would stop after "nul". The keys are distinct and none is "s",
// which the count of entries relies on.
const std::vector<std::string> kAwkwardStrings = {
    "",
    "plain",
    "it's \"quoted\"",
    "x'); DROP TABLE kv;--",
    "?1 :name @p $v",
    "ünïcødé ✓ 漢字 🀄",
    std::string("nul\0inside", 10),
    std::string(100000, 'z'),
};

TEST_P(KvStoreBothKinds, IntsRoundTripOverTheWholeRange) {
  for (int32_t value : {0, 1, -1, 42, INT32_MIN, INT32_MAX}) {
    store_->setInt("n", value);
    // The fallback 7 is not among the values written, so a lost value cannot pass for a stored
    // one.
    EXPECT_EQ(store_->getInt("n", 7), value);
  }
}

TEST_P(KvStoreBothKinds, AwkwardStringsRoundTripAsValuesAndAsKeys) {
  for (const auto& text : kAwkwardStrings) {
    store_->setString("s", text);
    EXPECT_EQ(store_->getString("s", "fallback"), text);
    store_->setInt(text, 5);
    EXPECT_EQ(store_->getInt(text), 5) << text.substr(0, 40);
  }
  // One entry per distinct key: the table is intact and nothing was read as SQL.
  EXPECT_EQ(store_->entries().size(), kAwkwardStrings.size() + 1);
}

// No conversion takes place between types: the string "12" does not read as the number 12, nor the
// number as text.
TEST_P(KvStoreBothKinds, AbsentKeyOrOtherTypeGivesTheFallback) {
  EXPECT_EQ(store_->getInt("missing", -5), -5);
  EXPECT_EQ(store_->getString("missing", "none"), "none");
  store_->setString("text", "12");
  EXPECT_EQ(store_->getInt("text", -5), -5);
  store_->setInt("number", 12);
  EXPECT_EQ(store_->getString("number", "none"), "none");
}

TEST_P(KvStoreBothKinds, WritingOneTypeReplacesTheOther) {
  store_->setInt("k", 3);
  store_->setString("k", "three");
  EXPECT_EQ(store_->getInt("k", -1), -1);
  EXPECT_EQ(store_->getString("k"), "three");
  store_->setInt("k", 4);
  EXPECT_EQ(store_->getString("k", "gone"), "gone");
  // The two types share one key space, so after three writes to "k" there is a single entry,
  // holding the last value.
  auto entries = store_->entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].second, KvStore::Value(int32_t{4}));
}

TEST_P(KvStoreBothKinds, HasDeleteAndDeleteAll) {
  store_->setInt("a", 1);
  store_->setString("b", "");
  EXPECT_TRUE(store_->hasKey("a"));
  EXPECT_TRUE(store_->hasKey("b"));  // an empty string is a value, not an absence
  EXPECT_FALSE(store_->hasKey("c"));
  store_->deleteKey("a");
  // Deleting an absent key is allowed and silent; TearDown would report any error line it caused.
  store_->deleteKey("never-there");
  EXPECT_FALSE(store_->hasKey("a"));
  EXPECT_EQ(store_->getInt("a", 9), 9);
  store_->setInt("c", 3);
  store_->deleteAll();
  EXPECT_TRUE(store_->entries().empty());
  store_->setInt("after", 1);
  EXPECT_EQ(store_->getInt("after"), 1);
}

// The order is that of std::string comparison, by unsigned bytes: "", "10", "9", "B", "a", "a0",
// "b", "mid", "ä". The last key starts with a UTF-8 byte above the ASCII range, so it must come at
// the end, where a locale-aware order would put it beside "a".
TEST_P(KvStoreBothKinds, EntriesAreSortedByKeyBytes) {
  std::vector<std::string> keys = {"b", "a", "B", "ä", "a0", "", "10", "9"};
  for (const auto& key : keys) store_->setString(key, "v" + key);
  store_->setInt("mid", 8);
  std::vector<std::string> listed;
  for (const auto& [key, value] : store_->entries()) listed.push_back(key);
  keys.push_back("mid");
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(listed, keys);
  EXPECT_EQ(store_->entries().back().second, KvStore::Value(std::string("vä")));
}

// The file store's database lives in the fixture's own folder, so each test starts with an empty
// one. The last lambda puts the kind's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Stores, KvStoreBothKinds,
    ::testing::Values(
        StoreKind{"Memory", [](const TempDir&) { return engine::makeMemoryStore(); }},
        StoreKind{"File", [](const TempDir& dir) { return engine::openStore(dir.file("progress.db")); }}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- The file store ------------------------------------------------------------------

TEST(KvStoreFile, EverythingPersistsAcrossReopenInANewFolder) {
  TempDir dir;
  std::string path = dir.file("nested/deeper/progress.db");
  ErrorLog errors;
  {
    auto store = engine::openStore(path);
    ASSERT_FALSE(isMemoryStore(*store));
    store->setInt("min", INT32_MIN);
    store->setInt("max", INT32_MAX);
    for (size_t i = 0; i < kAwkwardStrings.size(); ++i)
      store->setString("s" + std::to_string(i), kAwkwardStrings[i]);
    store->setInt("deleted", 1);
    store->deleteKey("deleted");
  }
  // A memory store filled with the same data serves as the expected result, so the comparison
  // covers keys, types, values and order at once. The deleted key is left out, which shows that
  // deletion persists too.
  auto before = engine::makeMemoryStore();
  before->setInt("min", INT32_MIN);
  before->setInt("max", INT32_MAX);
  for (size_t i = 0; i < kAwkwardStrings.size(); ++i)
    before->setString("s" + std::to_string(i), kAwkwardStrings[i]);
  EXPECT_EQ(engine::openStore(path)->entries(), before->entries());
  EXPECT_EQ(errors.lines(), std::vector<std::string>{});
  EXPECT_TRUE(damagedCopies(dir).empty());
}

constexpr int kManyRows = 400;

/// Fills a store with enough rows to span many pages, then closes it.
void writeManyRows(const std::string& path) {
  // 400 values of 300 bytes are 120000 bytes, which need at least 30 pages of 4096. The store
  // closes on return, before a caller edits the file.
  auto store = engine::openStore(path);
  for (int i = 0; i < kManyRows; ++i) store->setString("row" + std::to_string(i), std::string(300, 'r'));
}

/// A store of many rows, then `change` made to its bytes.
std::function<void(const std::string&)> damageManyRows(std::function<void(std::string& bytes)> change) {
  // The lambda holds its own copy of `change`, because it is called long after this function
  // returned, when the parameterised test runs.
  return [change](const std::string& path) {
    writeManyRows(path);
    std::string bytes = readFile(path);
    change(bytes);
    writeFile(path, bytes);
  };
}

/// A store whose rows are all still in its log, as a crash leaves it: written by a connection
/// that neither checkpoints nor removes the log when it closes.
void writeManyRowsIntoTheLog(const std::string& path) {
  engine::openStore(path);  // the schema, checkpointed into the file
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // Without this setting, closing the last connection would copy the log into the database and
  // delete it, leaving nothing to damage.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Turning automatic checkpoints off keeps the rows out of the main file while they are inserted;
  // by default SQLite would checkpoint once the log had grown to 1000 pages.
  sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr);
  // Each INSERT runs outside an explicit transaction and so commits by itself. The log therefore
  // ends in a commit frame and holds many commits, which both log-damaging helpers build on.
  for (int i = 0; i < kManyRows; ++i) {
    std::string sql =
        "INSERT INTO kv VALUES ('row" + std::to_string(i) + "', NULL, '" + std::string(300, 'r') + "')";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  }
  sqlite3_close(db);
  ASSERT_GT(fs::file_size(path + "-wal"), 100000u);
}

/// Flips a byte in the page of the log's second frame, ahead of many good frames.
void damageTheLog(const std::string& path) {
  writeManyRowsIntoTheLog(path);
  std::string log = readFile(path + "-wal");
  // The offset skips the 32-byte log header and the first frame (24 bytes of header plus a
  // 4096-byte page), then the second frame's header, and lands 1000 bytes into its page: 32 + 4120
  // + 24 + 1000 = 5176. XOR always changes the byte, whatever it held.
  log[32 + (24 + 4096) + 24 + 1000] ^= 0x10;
  writeFile(path + "-wal", log);
}

/// Zeroes the log from the middle of the third-last frame's page to the middle of the
/// second-last one's: the last frame, a commit, can no longer be checked against the frame
/// before it.
void zeroTheLogAheadOfItsLastFrame(const std::string& path) {
  writeManyRowsIntoTheLog(path);
  std::string log = readFile(path + "-wal");
  // The log is the 32-byte header followed by equal frames of 4120 bytes. The size check in the
  // helper above, over 100000 bytes, means at least 24 frames, so `frames - 3` cannot wrap below
  // zero.
  const size_t frameBytes = 24 + 4096, frames = (log.size() - 32) / frameBytes;
  const size_t from = 32 + (frames - 3) * frameBytes + 24 + 2048;
  // Exactly one frame's length is cleared, starting half-way through a page, so the range ends
  // half-way through the next page. It takes in the second-last frame's header and stops short of
  // the last frame, whose bytes stay as written.
  std::fill(log.begin() + from, log.begin() + from + frameBytes, '\0');
  writeFile(path + "-wal", log);
}

// One way to spoil a store file, with the range of entries that must survive it. A case that gives
// no range expects nothing to be salvaged.
struct Damage {
  const char* name;
  std::function<void(const std::string& path)> apply;
  size_t leastSalvaged = 0, mostSalvaged = 0;  ///< entries the fresh store starts with
};

class KvStoreDamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(KvStoreDamagedFile, IsMovedAsideLoggedAndReplacedByAFreshStore) {
  TempDir dir;
  std::string path = dir.file("progress.db");
  GetParam().apply(path);
  // Taken before the store opens the path, since that replaces the file; the copy moved aside is
  // compared with these bytes at the end.
  std::string damagedBytes = readFile(path);
  ErrorLog errors;
  size_t salvaged = 0;
  {
    auto store = engine::openStore(path);
    ASSERT_FALSE(isMemoryStore(*store));
    auto entries = store->entries();
    salvaged = entries.size();
    EXPECT_GE(salvaged, GetParam().leastSalvaged);
    EXPECT_LE(salvaged, GetParam().mostSalvaged);
    // Salvage may lose rows but must not alter them: whatever comes back has to be a whole
    // 300-byte value.
    for (const auto& [key, value] : entries) EXPECT_EQ(value, KvStore::Value(std::string(300, 'r'))) << key;
    store->setInt("fresh", 1);
  }
  auto lines = errors.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(path + " is damaged"), std::string::npos) << lines[0];
  // "entr" matches both "1 entry" and "2 entries". With nothing salvaged the line must say so in
  // words instead of giving a count.
  std::string kept = salvaged ? std::to_string(salvaged) + " entr" : "nothing in it could be read";
  EXPECT_NE(lines[0].find(kept), std::string::npos) << lines[0];
  auto copies = damagedCopies(dir);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_NE(lines[0].find(copies[0].string()), std::string::npos) << lines[0];
  // Compared with == inside EXPECT_TRUE so that a mismatch does not print two whole binary files.
  EXPECT_TRUE(readFile(copies[0].string()) == damagedBytes) << "the damaged file was changed";
  // A second open finds the replacement in order: the value written to it is there, and the error
  // count on the next line has not grown.
  EXPECT_EQ(engine::openStore(path)->getInt("fresh"), 1);
  EXPECT_EQ(errors.lines().size(), 1u);
}

// A range of kManyRows to kManyRows marks damage that leaves every row readable: the file is still
// refused, but all 400 entries must move to the fresh store. An upper bound of kManyRows - 1
// demands that the damage really cost something, so those cases fail if the edit stops hitting row
// data.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KvStoreDamagedFile,
    ::testing::Values(
        Damage{"GarbageBytes", [](const std::string& path) { writeFile(path, std::string(5000, '\x5a')); }},
        Damage{"TextFile", [](const std::string& path) { writeFile(path, "{\"level\": 3}\n"); }},
        Damage{"TruncatedDatabase",
               [](const std::string& path) {
                 writeManyRows(path);
                 // Half of the pages are gone, while the header and the earlier pages remain, so
                 // at least one row must be recovered and at least one must be missing.
                 fs::resize_file(path, fs::file_size(path) / 2);
               },
               1, kManyRows - 1},
        Damage{"OverwrittenPages", damageManyRows([](std::string& bytes) {
                 // Pages are 4096 bytes and numbered from 1, so this overwrites pages 2 and 3 and
                 // leaves page 1, with the header and the schema, intact.
                 std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\x7f');
               }),
               0, kManyRows - 1},
        // Only the full integrity check sees keys out of order; the game would not find them.
        Damage{"KeysOutOfOrder", damageManyRows([](std::string& bytes) {
                 size_t a = bytes.find("row200"), b = bytes.find("row201");
                 // Both keys must be found on the same page, so that the swap disturbs the order
                 // within one page and nothing else.
                 ASSERT_TRUE(a != std::string::npos && b != std::string::npos && a / 4096 == b / 4096);
                 // Offset 5 is the last digit, so "row200" and "row201" trade names in place.
                 // Lengths and record layout stay valid, and both keys still exist once, which is
                 // why no entry may be lost.
                 std::swap(bytes[a + 5], bytes[b + 5]);
               }),
               kManyRows, kManyRows},
        Damage{"HeaderForbidsWriting", damageManyRows([](std::string& bytes) { bytes[18] = 3; }), kManyRows,
               kManyRows},
        Damage{"UnknownSchemaFormat", damageManyRows([](std::string& bytes) { bytes[47] = 5; }), kManyRows,
               kManyRows},
        Damage{"DamagedStoredSchema", damageManyRows([](std::string& bytes) {
                 size_t at = bytes.find("CREATE TABLE kv");
                 ASSERT_NE(at, std::string::npos);
                 // Turns the stored text into "CREATX TABLE kv", which no longer parses as SQL.
                 // The rows lie on other pages and are untouched, so all of them are expected
                 // back.
                 bytes[at + 5] = 'X';
               }),
               kManyRows, kManyRows},
        // SQLite would read the log up to the damaged frame and drop the rest without a word.
        Damage{"DamagedLogFrame", damageTheLog, 0, kManyRows - 1},
        Damage{"ZeroedLogAheadOfItsLastCommit", zeroTheLogAheadOfItsLastFrame, 0, kManyRows - 1},
        Damage{"ForeignDatabase",
               [](const std::string& path) {
                 // A perfectly valid database, but without a kv table: being readable by SQLite is
                 // not enough to be accepted, and there is nothing to salvage.
                 rawExec(path, "CREATE TABLE scores (name TEXT, points INTEGER)");
               }},
        Damage{"OtherKvTable",
               [](const std::string& path) {
                 // This kv table has two columns, whereas the store's own takes three values per
                 // row, as the INSERT in writeManyRowsIntoTheLog shows. The table's name alone
                 // must not get the file accepted.
                 rawExec(path,
                         "CREATE TABLE kv (key TEXT PRIMARY KEY, value); "
                         "PRAGMA user_version = 1; PRAGMA application_id = 1346455890");
               }},
        Damage{"ExtraTrigger",
               [](const std::string& path) {
                 engine::openStore(path)->setString("x", std::string(300, 'r'));
                 // The trigger would empty the table after every insert, so a file with an added
                 // schema object is refused even though its data is sound. The row was stored
                 // before the trigger existed and is salvaged.
                 rawExec(path, "CREATE TRIGGER t AFTER INSERT ON kv BEGIN DELETE FROM kv; END");
               },
               1, 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(KvStoreFile, DamagedFileTakesItsLogAlongWhenMovedAside) {
  TempDir dir;
  std::string path = dir.file("progress.db");
  writeFile(path, std::string(5000, '\x5a'));
  writeFile(path + "-wal", "an old log");
  ErrorLog errors;
  // The store is a temporary and closes at the end of this statement, which the last check of the
  // test depends on.
  ASSERT_FALSE(isMemoryStore(*engine::openStore(path)));
  auto copies = damagedCopies(dir);
  ASSERT_EQ(copies.size(), 1u);
  // The old log keeps the copy's name plus "-wal", the name under which SQLite looks for it beside
  // the database. Left at the old path, it would sit next to a fresh file it does not belong to.
  EXPECT_EQ(readFile(copies[0].string() + "-wal"), "an old log");
  EXPECT_FALSE(fs::exists(path + "-wal"));  // the fresh store's own log is gone once closed
}

// Progress takes a few kilobytes; a file of many megabytes would make every start and save
// slow, so it is refused whole, kept aside untouched, and nothing of it is copied.
TEST(KvStoreFile, AFarTooLargeFileIsMovedAsideUnreadAndAFreshStoreStarts) {
  TempDir dir;
  std::string path = dir.file("progress.db");
  // 17 << 20 is 17 * 1048576 = 17825792 bytes, and SQLite's own bookkeeping adds a little, hence
  // the "17 MB" expected in the error line. The temporary store closes here, so the file is
  // complete when it is read below.
  engine::openStore(path)->setString("huge", std::string(17 << 20, 'h'));
  std::string before = readFile(path);
  ErrorLog errors;
  auto store = engine::openStore(path);
  ASSERT_FALSE(isMemoryStore(*store));
  EXPECT_TRUE(store->entries().empty());
  auto lines = errors.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(path + " is too large (17 MB"), std::string::npos) << lines[0];
  auto copies = damagedCopies(dir);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(readFile(copies[0].string()) == before);
}

TEST(KvStoreFile, SecondDamageInTheSameSecondKeepsTheFirstCopy) {
  TempDir dir;
  std::string path = dir.file("progress.db");
  ErrorLog errors;
  writeFile(path, "first damage................................................");
  engine::openStore(path);
  // Overwrites the fresh store that the first open left at this path. Both openings normally fall
  // within one second, so a copy named by the time alone would collide with the first.
  writeFile(path, "second damage...............................................");
  engine::openStore(path);
  auto copies = damagedCopies(dir);
  ASSERT_EQ(copies.size(), 2u);
  std::vector<std::string> contents = {readFile(copies[0].string()), readFile(copies[1].string())};
  // Sorting by content makes the checks independent of the order in which the copies are listed.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents[0].substr(0, 5), "first");
  EXPECT_EQ(contents[1].substr(0, 6), "second");
}

struct Place {
  const char* name;
  /// Makes the unusable place inside `dir` and gives the store path there.
  std::function<std::string(const TempDir& dir)> make;
};

class KvStoreUnusablePlace : public ::testing::TestWithParam<Place> {};

TEST_P(KvStoreUnusablePlace, GivesAWorkingMemoryStoreAndAnErrorLine) {
  TempDir dir;
  std::string path = GetParam().make(dir);
  // Listed after `make` has set up the obstacle and before the store is opened, so the final
  // comparison shows that the failed attempt added, moved or removed nothing at the top of the
  // folder.
  auto before = fs::directory_iterator(dir.path());
  std::vector<fs::path> listedBefore(fs::begin(before), fs::end(before));
  ErrorLog errors;
  auto store = engine::openStore(path);
  ASSERT_TRUE(isMemoryStore(*store));
  store->setInt("level", 3);
  EXPECT_EQ(store->getInt("level"), 3);
  auto lines = errors.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("cannot use " + path), std::string::npos) << lines[0];
  auto after = fs::directory_iterator(dir.path());
  EXPECT_EQ(std::vector<fs::path>(fs::begin(after), fs::end(after)), listedBefore);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KvStoreUnusablePlace,
                         ::testing::Values(Place{"FolderIsAFile",
                                                 [](const TempDir& dir) {
                                                   // A regular file in the middle of the path prevents
                                                   // the folders from being created even for root,
                                                   // which permissions would not.
                                                   writeFile(dir.file("blocker"), "a file, not a folder");
                                                   return dir.file("blocker/pairu/progress.db");
                                                 }},
                                           Place{"StorePathIsAFolder",
                                                 [](const TempDir& dir) {
                                                   fs::create_directory(dir.file("progress.db"));
                                                   return dir.file("progress.db");
                                                 }}),
                         [](const auto& param) { return std::string(param.param.name); });

// Root ignores permissions, so the store is opened in a child process that gives up root.
TEST(KvStoreFile, ReadOnlyFolderGivesAMemoryStoreStartingFromTheFile) {
  TempDir dir;
  // The child may run as another user, who must still be able to pass through this folder to reach
  // the locked one.
  fs::permissions(dir.path(), fs::perms(0755));
  std::string folder = dir.file("locked");
  fs::create_directory(folder);
  std::string path = folder + "/progress.db";
  {
    auto store = engine::openStore(path);
    store->setInt("level", 7);
    store->setString("name", "ana");
  }
  std::string before = readFile(path);
  fs::permissions(folder, fs::perms(0555));
  // Lies outside 0 to 15, the values the child's four failure bits can form, so the parent can
  // tell it from a failed check.
  constexpr int kCannotDropRoot = 100;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group is given up first, because after setuid the process would no longer have the right
    // to change it.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(kCannotDropRoot);
    ErrorLog errors;
    auto store = engine::openStore(path);
    int failed = isMemoryStore(*store) ? 0 : 1;
    if (store->getInt("level") != 7 || store->getString("name") != "ana") failed |= 2;
    store->setInt("level", 8);
    if (store->getInt("level") != 8) failed |= 4;
    if (errors.lines().size() != 1) failed |= 8;
    // _exit runs no destructors or exit handlers, so the child does not clean up the folder or
    // finish the test run that it shares with the parent. The status combines the bits: 10 would
    // mean not salvaged (2) and a wrong number of log lines (8).
    _exit(failed);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Restored before any assertion or skip can leave the test, so that the folder can be emptied
  // again.
  fs::permissions(folder, fs::perms(0755));
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kCannotDropRoot) GTEST_SKIP() << "cannot give up root here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "bits: 1 not in memory, 2 not salvaged, 4 no write, 8 log";
  EXPECT_TRUE(readFile(path) == before) << "the read-only file was changed";
  auto listing = fs::directory_iterator(folder);
  // Only the database itself may remain: no log, no shared-memory file and no copy moved aside.
  EXPECT_EQ(std::distance(fs::begin(listing), fs::end(listing)), 1);
}

TEST(KvStoreFile, ErrorsAfterOpeningAreLoggedAndGiveFallbacks) {
  TempDir dir;
  std::string path = dir.file("progress.db");
  auto store = engine::openStore(path);
  store->setInt("kept", 1);
  // Pulls the table from under the open store, so every later statement fails although the
  // connection itself still works.
  rawExec(path, "DROP TABLE kv");
  ErrorLog errors;
  store->setInt("a", 1);
  store->setString("b", "x");
  EXPECT_EQ(store->getInt("kept", -1), -1);
  EXPECT_EQ(store->getString("kept", "fb"), "fb");
  EXPECT_FALSE(store->hasKey("kept"));
  EXPECT_TRUE(store->entries().empty());
  store->deleteKey("kept");
  store->deleteAll();
  auto lines = errors.lines();
  // One line for each of the eight calls above, reads included; each failure is reported and none
  // stops the next call.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_NE(lines[0].find("writing 'a' in " + path + " failed"), std::string::npos) << lines[0];
}

}  // namespace
