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

namespace engine {
namespace {

namespace fs = std::filesystem;

// SQLite's companions of a database file. They travel with it when it is moved aside: a
// stale log left at the old name would be replayed into the fresh store.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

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

/// A memory store for a file that cannot be used here, starting from what can still be
/// read from it, so that the session goes on from the player's progress.
std::unique_ptr<KvStore> keepInMemory(const std::string& path, const std::string& why) {
  auto memory = makeMemoryStore();
  std::string salvaged;
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) {
    if (auto readable = SqliteKvStore::openReadOnly(path); readable.store) {
      auto entries = readable.store->entries();
      for (const auto& [key, value] : entries) {
        if (const auto* number = std::get_if<int32_t>(&value))
          memory->setInt(key, *number);
        else
          memory->setString(key, std::get<std::string>(value));
      }
      salvaged = ", starting from the " + std::to_string(entries.size()) + " entries it holds";
    }
  }
  Log::error(keptInMemory(path, why) + salvaged);
  return memory;
}

std::unique_ptr<KvStore> replaceDamaged(const std::string& path, const std::string& damage) {
  std::string aside = asideName(path);
  std::string problem;
  if (!moveAside(path, aside, problem)) {
    Log::error(keptInMemory(path, "damaged: " + damage + "; moving it aside failed: " + problem));
    return makeMemoryStore();
  }
  Log::error("kv store: " + path + " is damaged (" + damage + "); moved it to " + aside +
             " and started a fresh store");
  auto fresh = SqliteKvStore::open(path);
  if (fresh.store) return std::move(fresh.store);
  Log::error(keptInMemory(path, fresh.problem));
  return makeMemoryStore();
}

std::unique_ptr<KvStore> openOrRecover(const std::string& path) {
  std::string problem;
  if (!ensureParentDirectory(path, problem)) {
    Log::error(keptInMemory(path, problem));
    return makeMemoryStore();
  }
  auto opened = SqliteKvStore::open(path);
  switch (opened.status) {
    case SqliteKvStore::OpenStatus::Ok: return std::move(opened.store);
    case SqliteKvStore::OpenStatus::Damaged: return replaceDamaged(path, opened.problem);
    case SqliteKvStore::OpenStatus::Unusable: break;
  }
  return keepInMemory(path, opened.problem);
}

}  // namespace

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
