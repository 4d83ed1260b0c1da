#pragma once
// What the window saw since the last poll, as plain data for the engine's main loop.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/keys.h"
#include "platform/math.h"

namespace engine::sdl {

/// A pointer going down or up. Positions are in window pixels (y down, origin top-left).
struct PointerEvent {
  int64_t pointer = 0;  ///< kMousePointer, or the finger's id
  Vec2 position;
};

/// A press and its release by the same pointer. A button reacts when both lie on it.
struct Tap {
  Vec2 press;
  Vec2 release;
  bool touch = false;  ///< by a finger (the mouse otherwise)
};

inline constexpr int64_t kMousePointer = INT64_MIN;

struct WindowEvents {
  bool quit = false;          ///< the window was closed or the app asked to end
  bool resized = false;       ///< the size in pixels changed
  int width = 0, height = 0;  ///< size in pixels after these events
  /// Set when the app went away (true: it lost the focus, was minimised or sent to the
  /// background) or came back (false) during this poll; the last change counts.
  std::optional<bool> away;
  bool minimized = false;      ///< the window is minimised (nothing of it shows) after these events
  bool exposed = false;        ///< what the window showed may be lost: draw the frame again
  std::vector<KeyPress> keys;  ///< keys and gamepad buttons pressed, in order
  std::vector<PointerEvent> presses;
  std::vector<PointerEvent> releases;
  std::vector<Tap> taps;  ///< presses released during this poll, in the order released
};

}  // namespace engine::sdl
