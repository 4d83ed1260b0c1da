#pragma once
// Keys as the game sees them, whatever sent them: a keyboard, a gamepad's buttons (mapped
// by the backend) or a QA script. Names are SDL's key names, so scripts read like the keys.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Key { Left, Right, Up, Down, Return, Space, Escape, Back, Tab, P, H, S, F11 };

/// One press (down and up) of a key, with the modifiers held.
struct KeyPress {
  Key key = Key::Return;
  bool shift = false;
  bool alt = false;
  /// The system repeats a held key; only keys that move something act on repeats.
  bool repeat = false;
};

/// SDL's name of `key` ("Left", "Return", "Escape", "AC Back", "P", "F11", ...).
const char* keyName(Key key);
/// The key SDL names `name`, in any letter case; nothing for a key the game does not use.
std::optional<Key> keyFromName(std::string_view name);
/// "Shift+Tab", "Alt+Return" or a plain key name, as keyFromName reads names.
std::optional<KeyPress> keyPressFromName(std::string_view name);

/// The keys that leave a panel or pause, as a phone's back key does.
inline bool isBackKey(Key k) { return k == Key::Escape || k == Key::Back; }
/// Alt+Enter and F11: the window's fullscreen switch, not the game's.
inline bool isFullscreenKey(const KeyPress& k) {
  return k.key == Key::F11 || (k.key == Key::Return && k.alt);
}

}  // namespace engine
