/*
 * Chooses, keeps and checks where the game's window goes. fitted works a placement out from a
 * screen's usable area; save writes one as key=value text, and load reads it back through
 * readSmallFile and readValues. A file that is damaged, incomplete or out of range gives no
 * placement at all, not a partly filled one. reachable judges a placement against the screens it
 * is given.
 */
#include "platform/sdl/window_placement.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <string_view>

#include "platform/log.h"

namespace engine::sdl {
namespace {

/// Room kept for the window's title bar and frame, which the usable area does not count.
constexpr int kFrameRoom = 48;
// Half of this, 100, is the least width and height that fitted gives, and the least that load
// accepts.
constexpr int kSmallest = 200;
constexpr size_t kMaxFileBytes = 4096;

// Reads at most kMaxFileBytes and cuts off the rest. A failed read gives an empty text, not
// nullopt; load then turns it down because the keys are missing.
std::optional<std::string> readSmallFile(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return std::nullopt;
  std::string text(kMaxFileBytes, '\0');
  const size_t got = SDL_RWread(rw, text.data(), 1, text.size());
  SDL_RWclose(rw);
  text.resize(got);
  return text;
}

/// "key=value" lines; '#' starts a comment line.
std::map<std::string, int> readValues(std::string_view text, bool& damaged) {
  std::map<std::string, int> values;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    const size_t eq = line.find('=');
    int value = 0;
    const std::string_view number = eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
    auto [p, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The number must fill the rest of the line: "x=12" passes, while "x=", "x=12px" or a value
    // too large for int marks the whole text damaged.
    if (eq == std::string_view::npos || ec != std::errc() || p != number.data() + number.size()) {
      damaged = true;
      continue;
    }
    values[std::string(line.substr(0, eq))] = value;
  }
  return values;
}

}  // namespace

WindowPlacement WindowPlacement::fitted(const ScreenArea& usable, int aspectWidth, int aspectHeight) {
  WindowPlacement p;
  const double room = std::max(kSmallest, usable.h - kFrameRoom);
  // A little short of the whole height, so the window reads as a window, not as the screen.
  double h = std::min(room, usable.h * 0.92);
  // For a usable area of 1920 x 1040 at 0, 0 and a shape of 9:16, h is 956.8 and w 538.2, giving
  // 538 x 957 at x 691, y 53.
  double w = h * aspectWidth / aspectHeight;
  if (w > usable.w * 0.96) {
    w = usable.w * 0.96;
    h = w * aspectHeight / aspectWidth;
  }
  p.width = std::max(kSmallest / 2, int(std::lround(w)));
  p.height = std::max(kSmallest / 2, int(std::lround(h)));
  p.x = usable.x + (usable.w - p.width) / 2;
  // Centred in the room below the title bar.
  p.y = usable.y + kFrameRoom / 2 + (usable.h - kFrameRoom / 2 - p.height) / 2;
  return p;
}

std::optional<WindowPlacement> WindowPlacement::load(const std::string& path) {
  std::optional<std::string> text = readSmallFile(path);
  if (!text) return std::nullopt;
  bool damaged = false;
  const auto v = readValues(*text, damaged);
  WindowPlacement p;
  auto take = [&](const char* key, int& out) {
    auto it = v.find(key);
    if (it == v.end()) return false;
    out = it->second;
    return true;
  };
  int maximized = 0, fullscreen = 0;
  // Stops at the first missing key; p may then be half filled, but it is not returned. The two
  // flags below may be missing and then count as 0.
  const bool whole = take("x", p.x) && take("y", p.y) && take("width", p.width) && take("height", p.height);
  take("maximized", maximized);
  take("fullscreen", fullscreen);
  p.maximized = maximized != 0;
  p.fullscreen = fullscreen != 0;
  if (damaged || !whole || p.width < kSmallest / 2 || p.height < kSmallest / 2 || p.width > 16384 ||
      p.height > 16384) {
    Log::error("window settings " + path + " do not make sense; the window is fitted to the screen");
    return std::nullopt;
  }
  return p;
}

bool WindowPlacement::save(const std::string& path) const {
  const std::string text = "# Where the game's window was when it closed.\nx=" + std::to_string(x) +
                           "\ny=" + std::to_string(y) + "\nwidth=" + std::to_string(width) +
                           "\nheight=" + std::to_string(height) + "\nmaximized=" + (maximized ? "1" : "0") +
                           "\nfullscreen=" + (fullscreen ? "1" : "0") + "\n";
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "wb");
  bool ok = rw && SDL_RWwrite(rw, text.data(), 1, text.size()) == text.size();
  // Closing can be what writes buffered data out, so its failure counts as a failed save.
  if (rw && SDL_RWclose(rw) != 0) ok = false;
  if (!ok) Log::error("cannot keep the window's place in " + path + ": " + SDL_GetError());
  return ok;
}

bool WindowPlacement::reachable(const ScreenArea* screens, int count) const {
  // Gathered apart over the screens: the size may fit one while the title bar lies on another.
  // With no screens both stay false.
  bool fits = false, onScreen = false;
  for (int i = 0; i < count; ++i) {
    const ScreenArea& s = screens[i];
    fits = fits || (width <= s.w && height <= s.h + kFrameRoom);
    // The middle of the top edge, where the title bar is grabbed.
    onScreen = onScreen || s.contains(x + width / 2, y) || s.contains(x + width / 2, y + kFrameRoom);
  }
  return fits && onScreen;
}

}  // namespace engine::sdl
