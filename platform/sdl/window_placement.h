#pragma once
// Where the game's window goes: the place and size the player left it at (kept in a small
// settings file of its own, beside the store but apart from it), or, the first time, the
// largest portrait window that fits the screen's usable area.
#include <optional>
#include <string>

namespace engine::sdl {

struct ScreenArea {
  int x = 0, y = 0, w = 0, h = 0;
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

struct WindowPlacement {
  int x = 0, y = 0;           ///< the window's top-left corner, in screen points
  int width = 0, height = 0;  ///< its size, in points
  bool maximized = false;
  bool fullscreen = false;

  /// The largest window of shape `aspectWidth` : `aspectHeight` that fits `usable` with room
  /// for a title bar, centred in it.
  static WindowPlacement fitted(const ScreenArea& usable, int aspectWidth, int aspectHeight);
  /// Reads the file written by save(); nothing when it is missing or does not make sense
  /// (logged when it is there but damaged).
  static std::optional<WindowPlacement> load(const std::string& path);
  /// Writes the placement to `path`; false (logged) when it cannot.
  bool save(const std::string& path) const;
  /// Whether the window's title bar would lie on one of `screens` (a monitor that was
  /// unplugged leaves a window nobody can reach), and its size fits the largest of them.
  bool reachable(const ScreenArea* screens, int count) const;
};

}  // namespace engine::sdl
