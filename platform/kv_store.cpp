// openStore: where the file store is set up, and what happens when it cannot be.
#include "platform/kv_store.h"

#include <chrono>
#include <ctime>
#include <exception>
#include <filesystem>
#include <system_error>
#include <variant>

#include "platform/log.h"
#include "platform/sqlite_kv_store.h"
#include "platform/sqlite_salvage.h"
#include "platform/sqlite_wal.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// SQLite's companions of a database file. They travel with it when it is moved aside: a
// stale log left at the old name would be replayed into the fresh store.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

/// A store file (with its log) larger than this is refused; see openOrRecover.
constexpr uintmax_t kMaxStoreBytes = uintmax_t{16} << 20;

std::string keptInMemory(const std::string& path, const std::string& why) {
  return "kv store: cannot use " + path + " (" + why + "); progress is kept in memory for this session only";
}

bool ensureParentDirectory(const std::string& path, std::string& problem) {
  fs::path parent = fs::path(path).parent_path();
  if (parent.empty()) return true;
  std::error_code ec;
  fs::create_directories(parent, ec);
  if (!ec && fs::is_directory(parent, ec)) return true;
  problem = "cannot create the folder " + parent.string() + ": " + (ec ? ec.message() : "not a folder");
  return false;
}

std::string utcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
#ifdef _WIN32
  gmtime_s(&utc, &now);
#else
  gmtime_r(&now, &utc);
#endif
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

/// A name beside `path` that nothing uses yet, so that an older damaged file is never
/// overwritten by a newer one.
std::string asideName(const std::string& path) {
  std::string base = path + ".damaged-" + utcStamp();
  std::string name = base;
  std::error_code ec;
  for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n)
    name = base + "-" + std::to_string(n);
  return name;
}

/// Renames the file and its companions; never deletes anything.
bool moveAside(const std::string& path, const std::string& aside, std::string& problem) {
  std::error_code ec;
  fs::rename(path, aside, ec);
  for (const char* suffix : kCompanionSuffixes) {
    if (ec) break;
    if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
  }
  if (ec) problem = ec.message();
  return !ec;
}

/// Writes what could be read from a bad file into `store` as one step; returns the count.
size_t copySalvage(const std::string& from, KvStore& store) {
  auto entries = SqliteSalvage::read(from);
  KvStore::Batch save(store);
  for (const auto& [key, value] : entries) {
    if (const auto* number = std::get_if<int32_t>(&value))
      store.setInt(key, *number);
    else
      store.setString(key, std::get<std::string>(value));
  }
  return entries.size();
}

std::string entriesText(size_t count) {
  return count == 1 ? "the 1 entry" : "the " + std::to_string(count) + " entries";
}

/// A memory store for a file that cannot be used here, starting from what can still be
/// read from it, so that the session goes on from the player's progress.
std::unique_ptr<KvStore> keepInMemory(const std::string& path, const std::string& why) {
  auto memory = makeMemoryStore();
  std::string salvaged;
  std::error_code ec;
  if (fs::is_regular_file(path, ec))
    salvaged = ", starting from " + entriesText(copySalvage(path, *memory)) + " it holds";
  Log::error(keptInMemory(path, why) + salvaged);
  return memory;
}

/// Moves the bad file aside and starts a fresh store, with what could still be read from the
/// file when `salvage` is set. One log line either way; `what` says what is wrong with it.
std::unique_ptr<KvStore> replaceBadFile(const std::string& path, const std::string& what, bool salvage) {
  std::string aside = asideName(path);
  std::string problem;
  if (!moveAside(path, aside, problem)) {
    Log::error(keptInMemory(path, "it " + what + "; moving it aside failed: " + problem));
    return makeMemoryStore();
  }
  std::string moved = "kv store: " + path + " " + what + "; moved it to " + aside;
  auto fresh = SqliteKvStore::open(path);
  std::unique_ptr<KvStore> store = std::move(fresh.store);
  if (store) {
    moved += " and started a fresh store";
  } else {
    store = makeMemoryStore();
    moved += "; no fresh store can be made there (" + fresh.problem + "), so progress is kept in memory";
  }
  if (salvage) {
    size_t count = copySalvage(aside, *store);
    moved += count ? " with " + entriesText(count) + " that could be read from it"
                   : "; nothing in it could be read";
  }
  Log::error(moved);
  return store;
}

/// The bytes of the file and its log, 0 when there is none.
uintmax_t storeBytes(const std::string& path) {
  std::error_code ec;
  uintmax_t total = 0;
  for (const std::string& name : {path, path + "-wal"}) {
    uintmax_t size = fs::is_regular_file(name, ec) ? fs::file_size(name, ec) : 0;
    if (!ec) total += size;
  }
  return total;
}

std::unique_ptr<KvStore> openOrRecover(const std::string& path) {
  std::string problem;
  if (!ensureParentDirectory(path, problem)) {
    Log::error(keptInMemory(path, problem));
    return makeMemoryStore();
  }
  // The game's own progress takes a few kilobytes; a file this large did not come from it,
  // and reading it would hold up the start and every save. It is kept aside, untouched.
  if (uintmax_t bytes = storeBytes(path); bytes > kMaxStoreBytes)
    return replaceBadFile(path,
                          "is too large (" + std::to_string(bytes >> 20) +
                              " MB, far more than progress takes; " + std::to_string(kMaxStoreBytes >> 20) +
                              " MB at most)",
                          false);
  // Before SQLite reads the log: it would drop everything after a damaged frame in silence.
  if (std::string wal = SqliteWal::damage(path + "-wal"); !wal.empty())
    return replaceBadFile(path, "is damaged (" + wal + ")", true);
  auto opened = SqliteKvStore::open(path);
  switch (opened.status) {
    case SqliteKvStore::OpenStatus::Ok: return std::move(opened.store);
    case SqliteKvStore::OpenStatus::Damaged:
      return replaceBadFile(path, "is damaged (" + opened.problem + ")", true);
    case SqliteKvStore::OpenStatus::Unusable: break;
  }
  return keepInMemory(path, opened.problem);
}

}  // namespace

KvStore::Batch::Batch(KvStore* store) : store_(store) {
  if (store_) store_->beginBatch();
}

KvStore::Batch::~Batch() {
  if (store_) store_->endBatch();
}

std::unique_ptr<KvStore> openStore(const std::string& path) {
  // The game must start whatever the disk holds; nothing may escape from here.
  try {
    return openOrRecover(path);
  } catch (const std::exception& e) {
    Log::error(keptInMemory(path, e.what()));
  } catch (...) {
    Log::error(keptInMemory(path, "unknown error"));
  }
  return makeMemoryStore();
}

}  // namespace engine
