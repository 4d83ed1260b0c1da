#pragma once
// The game's one uniform random generator. The game never seeds it; tests and the QA driver
// do, so that a seeded run replays exactly on every machine (the mapping to ranges is our
// own, not the standard library's, whose distributions differ between implementations).
#include <cstdint>

namespace engine {

class Random {
 public:
  static void seed(uint32_t seed);
  /// Seeds from the operating system's entropy (the default at start-up).
  static void seedRandomly();
  /// An integer in [a, b): never b. Returns a when b <= a.
  static int range(int a, int b);
  /// A float in [a, b], both ends included.
  static float range(float a, float b);
  /// A float in [0, 1].
  static float value();
  /// The next raw 32 bits.
  static uint32_t next();
};

}  // namespace engine
