/*
 * Decides whether windows can be seen here and which addresses may go to the system's opener. An
 * address passes the length, scheme, character and host checks before SDL gets it; a refused one
 * reaches only the log, cut and masked.
 */
#include "platform/sdl/sdl_system.h"

#include <string_view>

#include "platform/log.h"
#include "platform/sdl/sdl_handles.h"

namespace engine::sdl {
namespace {

bool showsWindows(const char* driver) {
  if (!driver) return false;
  std::string_view d(driver);
  return d != "offscreen" && d != "dummy" && d != "evdev";
}

bool allowedInAddress(unsigned char c) {
  if (c <= 0x20 || c >= 0x7f) return false;
  return std::string_view("\"'<>\\^`{|}").find(char(c)) == std::string_view::npos;
}

// For log lines: an address that was refused may hold anything.
std::string printable(const std::string& s) {
  // At most 200 bytes are kept, and a line break becomes '?', so the entry stays on one line.
  std::string out;
  for (unsigned char c : s.substr(0, 200)) out += (c >= 0x20 && c < 0x7f) ? char(c) : '?';
  return out;
}

}  // namespace

bool displayAvailable() {
  // With video already running, the current driver alone decides; displays are not counted.
  if (SDL_WasInit(SDL_INIT_VIDEO)) return showsWindows(SDL_GetCurrentVideoDriver());
  SubsystemRef video(SDL_INIT_VIDEO);
  return video.ok() && showsWindows(SDL_GetCurrentVideoDriver()) && SDL_GetNumVideoDisplays() > 0;
}

bool isOpenableAddress(const std::string& address) {
  constexpr std::string_view scheme = "https://";
  // The scheme match is case-sensitive, and an address shorter than the scheme simply fails it.
  if (address.size() > 2048 || address.compare(0, scheme.size(), scheme) != 0) return false;
  for (unsigned char c : address)
    if (!allowedInAddress(c)) return false;
  std::string_view rest = std::string_view(address).substr(scheme.size());
  size_t hostEnd = rest.find_first_of("/?#");
  std::string_view host = rest.substr(0, hostEnd);
  return !host.empty() && host.front() != '.' && host.front() != ':' &&
         host.find('@') == std::string_view::npos;
}

bool openAddress(const std::string& address) {
  if (!isOpenableAddress(address)) {
    Log::error("not opening '" + printable(address) + "': only plain https:// addresses are opened");
    return false;
  }
  if (SDL_OpenURL(address.c_str()) != 0) {
    Log::error("cannot open '" + address + "': " + SDL_GetError());
    return false;
  }
  Log::info("opened " + address);
  return true;
}

}  // namespace engine::sdl
