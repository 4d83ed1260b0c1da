/*
 * Draws everything from one shared Mersenne Twister, so each draw shifts what later calls receive.
 */
#include "platform/random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& generator() {
  static std::mt19937 g{std::random_device{}()};
  return g;
}
}  // namespace

void Random::seed(uint32_t seed) { generator().seed(seed); }
void Random::seedRandomly() { generator().seed(std::random_device{}()); }
uint32_t Random::next() { return uint32_t(generator()()); }

int Random::range(int a, int b) {
  if (b <= a) return a;
  // Widened first, so b - a cannot overflow. For (1, 4) the span is 3 and only the draw 4294967295
  // is repeated.
  uint64_t span = uint64_t(int64_t(b) - int64_t(a));
  // Rejection keeps every value equally likely.
  uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
  uint64_t r;
  do {
    r = next();
  } while (r >= limit);
  return int(int64_t(a) + int64_t(r % span));
}

float Random::value() { return float(next()) / float(UINT32_MAX); }

float Random::range(float a, float b) { return a + (b - a) * value(); }

}  // namespace engine
