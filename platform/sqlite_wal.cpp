#include "platform/sqlite_wal.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string_view>

namespace engine {
namespace {

// The log's layout, as SQLite's file format gives it: a 32-byte header, then frames of a
// 24-byte header and one page each.
constexpr size_t kHeaderBytes = 32, kFrameHeaderBytes = 24;
constexpr uint32_t kMagicLittle = 0x377f0682, kMagicBig = 0x377f0683, kFormat = 3007000;

uint32_t bigEndian(std::string_view bytes, size_t at) {
  auto byte = [&](size_t i) { return uint32_t(static_cast<unsigned char>(bytes[at + i])); };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

struct Checksum {
  uint32_t s0 = 0, s1 = 0;
  bool operator==(const Checksum&) const = default;
};

/// SQLite's running checksum over `bytes` (a multiple of 8), words in the log's byte order.
Checksum extend(Checksum sum, std::string_view bytes, bool bigWords) {
  auto word = [&](size_t at) {
    uint32_t big = bigEndian(bytes, at);
    return bigWords ? big : __builtin_bswap32(big);
  };
  for (size_t i = 0; i + 8 <= bytes.size(); i += 8) {
    sum.s0 += word(i) + sum.s1;
    sum.s1 += word(i + 4) + sum.s0;
  }
  return sum;
}

struct Log {
  std::string_view bytes;
  bool bigWords = false;
  size_t pageBytes = 0;
  uint32_t salt1 = 0, salt2 = 0;
  Checksum start;

  size_t frameBytes() const { return kFrameHeaderBytes + pageBytes; }
  size_t frames() const { return (bytes.size() - kHeaderBytes) / frameBytes(); }
  std::string_view frame(size_t k) const {
    return bytes.substr(kHeaderBytes + k * frameBytes(), frameBytes());
  }
  static Checksum stored(std::string_view frame) { return {bigEndian(frame, 16), bigEndian(frame, 20)}; }
  bool ours(std::string_view frame) const {
    return bigEndian(frame, 8) == salt1 && bigEndian(frame, 12) == salt2;
  }
  /// Whether frame k belongs to this log and its checksum follows from `before`.
  bool valid(size_t k, Checksum before) const {
    std::string_view f = frame(k);
    if (!ours(f)) return false;
    Checksum sum = extend(extend(before, f.substr(0, 8), bigWords), f.substr(kFrameHeaderBytes), bigWords);
    return sum == stored(f);
  }
  /// Whether frame k ends a transaction of this log (a commit frame holds the file's size in
  /// pages). Its own checksum cannot be checked when the frame before it is damaged, but its
  /// salts are enough: a committed save lies behind the damage.
  bool commitOfThisLog(size_t k) const { return ours(frame(k)) && bigEndian(frame(k), 4) != 0; }
};

/// Reads the header; false when it is not a log header SQLite would take.
bool readHeader(std::string_view bytes, Log& log) {
  uint32_t magic = bigEndian(bytes, 0);
  uint32_t page = bigEndian(bytes, 8);
  if ((magic != kMagicLittle && magic != kMagicBig) || bigEndian(bytes, 4) != kFormat) return false;
  if (page < 512 || page > 65536 || (page & (page - 1)) != 0) return false;
  log.bytes = bytes;
  log.bigWords = magic == kMagicBig;
  log.pageBytes = page;
  log.salt1 = bigEndian(bytes, 16);
  log.salt2 = bigEndian(bytes, 20);
  log.start = extend({}, bytes.substr(0, 24), log.bigWords);
  return log.start == Checksum{bigEndian(bytes, 24), bigEndian(bytes, 28)};
}

}  // namespace

std::string SqliteWal::damage(const std::string& walPath) {
  std::ifstream in(walPath, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.size() < kHeaderBytes) return "";
  Log log;
  if (!readHeader(bytes, log))
    // A header is written whole before any frame; a bad one with frames behind it is damage.
    return bytes.size() >= kHeaderBytes + kFrameHeaderBytes + 512 ? "its log's header is damaged" : "";
  const size_t frames = log.frames();
  Checksum sum = log.start;
  size_t k = 0;
  for (; k < frames && log.valid(k, sum); ++k) sum = Log::stored(log.frame(k));
  for (size_t later = k + 1; later < frames; ++later)
    if (log.valid(later, Log::stored(log.frame(later - 1))) || log.commitOfThisLog(later))
      return "its log is damaged at frame " + std::to_string(k + 1) + " of " + std::to_string(frames);
  return "";
}

}  // namespace engine
