/*
 * Translates keys to names and back through one table, ignoring letter case when reading. A press
 * is read by cutting modifier prefixes off the front and looking up the rest.
 */
#include "platform/keys.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {

// The count must match the rows: a spare element would hold a null name, which keyFromName()
// cannot compare.
constexpr std::array<std::pair<Key, const char*>, 13> kNames{{
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::Return, "Return"},
    {Key::Space, "Space"},
    {Key::Escape, "Escape"},
    {Key::Back, "AC Back"},
    {Key::Tab, "Tab"},
    {Key::P, "P"},
    {Key::H, "H"},
    {Key::S, "S"},
    {Key::F11, "F11"},
}};

bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter because std::tolower is undefined for negative char values.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

const char* keyName(Key key) {
  for (auto [k, name] : kNames)
    if (k == key) return name;
  return "";
}

std::optional<Key> keyFromName(std::string_view name) {
  for (auto [k, known] : kNames)
    if (sameLetters(name, known)) return k;
  return std::nullopt;
}

std::optional<KeyPress> keyPressFromName(std::string_view name) {
  KeyPress press;
  // Prefixes may come in either order: "alt+SHIFT+tab" loses "alt+", then "SHIFT+", and leaves
  // "tab" with both flags set.
  for (;;) {
    if (name.size() > 6 && sameLetters(name.substr(0, 6), "Shift+")) {
      press.shift = true;
      name.remove_prefix(6);
    } else if (name.size() > 4 && sameLetters(name.substr(0, 4), "Alt+")) {
      press.alt = true;
      name.remove_prefix(4);
    } else {
      break;
    }
  }
  std::optional<Key> key = keyFromName(name);
  if (!key) return std::nullopt;
  press.key = *key;
  return press;
}

}  // namespace engine
