/*
 * Converts between a mode and its name through one table, so both directions agree.
 */
#include "game/game_mode.h"

#include <array>
#include <utility>

namespace PairuGame {

namespace {

// A mode added to the enumeration needs a row here and a larger count; without them its name is
// "Unknown" and parsing does not find it.
constexpr std::array<std::pair<GameMode, const char*>, 7> kNames{{
    {GameMode::ClassicEasy, "ClassicEasy"},
    {GameMode::ClassicMedium, "ClassicMedium"},
    {GameMode::ClassicHard, "ClassicHard"},
    {GameMode::Gravity, "Gravity"},
    {GameMode::Explosion, "Explosion"},
    {GameMode::TimeChallenge, "TimeChallenge"},
    {GameMode::NoMistake, "NoMistake"},
}};

}  // namespace

const char* gameModeName(GameMode mode) {
  for (const auto& [value, name] : kNames)
    if (value == mode) return name;
  return "Unknown";
}

std::optional<GameMode> parseGameMode(std::string_view name) {
  for (const auto& [value, text] : kNames)
    if (name == text) return value;
  return std::nullopt;
}

}  // namespace PairuGame
