// The game's keys by SDL's names, as QA scripts write them.
#include "platform/keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

using namespace engine;

TEST(KeysTest, NamesAreSdlsInAnyCaseWithModifiers) {
  // The values after the key are shift and then alt, so Shift+Tab is {Tab, true} and alt+Return is
  // {Return, false, true}. A nullopt means that the name must be refused, as for a modifier with
  // no key after it.
  const std::pair<const char*, std::optional<KeyPress>> cases[] = {
      {"Left", KeyPress{Key::Left}},
      {"return", KeyPress{Key::Return}},
      {"ESCAPE", KeyPress{Key::Escape}},
      {"AC Back", KeyPress{Key::Back}},
      {"p", KeyPress{Key::P}},
      {"F11", KeyPress{Key::F11}},
      {"Shift+Tab", KeyPress{Key::Tab, true}},
      {"alt+Return", KeyPress{Key::Return, false, true}},
      {"Enter", std::nullopt},
      {"Shift+", std::nullopt},
      {"", std::nullopt},
      {"Q", std::nullopt},
  };
  for (const auto& [name, expected] : cases) {
    const std::optional<KeyPress> got = keyPressFromName(name);
    ASSERT_EQ(got.has_value(), expected.has_value()) << name;
    // A refused name has no key press to compare, and reading through an empty optional is
    // undefined.
    if (!got) continue;
    EXPECT_EQ(got->key, expected->key) << name;
    EXPECT_EQ(got->shift, expected->shift) << name;
    EXPECT_EQ(got->alt, expected->alt) << name;
    EXPECT_EQ(keyFromName(keyName(got->key)), got->key) << "names read back";
  }
}
