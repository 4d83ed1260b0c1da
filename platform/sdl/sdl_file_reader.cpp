/*
 * Loads a whole file into a string in chunks of up to 64 KiB, testing the byte limit against the
 * reported size before reading and against the real count while reading. Failure returns nullopt
 * with the reason in `error`.
 */
#include "platform/sdl/sdl_file_reader.h"

#include <SDL.h>

#include <memory>

namespace engine::sdl {
namespace {

// Lets unique_ptr close the stream on each return path; it is not called for a null pointer.
struct RwClose {
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};

}  // namespace

std::optional<std::string> SdlFileReader::read(const std::string& path, size_t maxBytes,
                                               std::string& error) const {
  std::unique_ptr<SDL_RWops, RwClose> rw(SDL_RWFromFile(path.c_str(), "rb"));
  if (!rw) {
    error = "cannot open " + path + " (" + SDL_GetError() + ")";
    return std::nullopt;
  }
  // A stream that cannot tell its size (-1) is read until it ends, within the same limit.
  const Sint64 size = SDL_RWsize(rw.get());
  if (size > 0 && static_cast<uint64_t>(size) > maxBytes) {
    error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  std::string bytes;
  if (size > 0) bytes.reserve(static_cast<size_t>(size));
  char buffer[64 * 1024];
  for (;;) {
    const size_t got = SDL_RWread(rw.get(), buffer, 1, sizeof buffer);
    if (got == 0) break;
    // Tested before appending, so `bytes` never exceeds the limit, while a file of exactly
    // `maxBytes` still passes.
    if (bytes.size() + got > maxBytes) {
      error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
      return std::nullopt;
    }
    bytes.append(buffer, got);
  }
  return bytes;
}

}  // namespace engine::sdl
