// The store opener on any file: damaged, foreign or hostile files are moved aside (or kept in
// memory) with a log line, and the store it gives always takes a save and reads it back.
// An input may carry the file's log after a line "--wal--".
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/kv_store.h"

namespace {

namespace fs = std::filesystem;

/// A private folder for the whole run, in memory where the system offers one, removed when the
/// run ends. Never destroyed itself, so the removal at exit can still read its name.
const fs::path& workFolder() {
  static const fs::path* folder = [] {
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "pairu-fuzz-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    auto* made = new fs::path(pattern);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(workFolder(), ec);
    });
    return made;
  }();
  return *folder;
}

void writeFile(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& folder = workFolder();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const fs::path path = folder / "progress.db";
  constexpr std::string_view kWalMark = "\n--wal--\n";
  size_t mark = input.find(kWalMark);
  writeFile(path, input.substr(0, mark));
  if (mark != std::string_view::npos)
    writeFile(folder / "progress.db-wal", input.substr(mark + kWalMark.size()));

  auto store = engine::openStore(path.string());
  store->entries();
  store->getString("Screen");
  {
    engine::KvStore::Batch save(*store);
    store->setInt("Classic EasyReach", 2);
    store->setString("Screen", "Portrait");
  }
  if (store->getInt("Classic EasyReach") != 2 || store->getString("Screen") != "Portrait") __builtin_trap();
  return 0;
}
