#pragma once
// The play modes. The level template carries one of these as its `Mode`; the home screen
// records the player's choice as one of these; the driver works with the mode's name string.
#include <optional>
#include <string_view>

namespace PairuGame {

enum class GameMode {
  ClassicEasy = 0,
  ClassicMedium = 1,
  ClassicHard = 2,
  Gravity = 3,
  Explosion = 4,
  TimeChallenge = 5,
  NoMistake = 6
};

/// The enumerator's own name ("ClassicEasy", ...); "Unknown" for a value outside the enumeration.
const char* gameModeName(GameMode mode);

/// The enumerator named exactly `name` (case matters), or nothing.
std::optional<GameMode> parseGameMode(std::string_view name);

}  // namespace PairuGame
