// The synthesiser the game's sounds are made with: pitches, envelopes, the wrap of a loop,
// the echo and the conversion to 16-bit samples.
#include "audio/synth_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using namespace PairuGame;

/// Upward zero crossings per second over [from, to) seconds.
double crossingsPerSecond(const SynthBuffer& b, double from, double to) {
  const auto& s = b.samples();
  const size_t first = b.indexOf(from), last = std::min(b.indexOf(to), s.size());
  int count = 0;
  for (size_t i = first + 1; i < last; ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++count;
  return count / (to - from);
}

float peak(const std::vector<float>& s, size_t from, size_t to) {
  float m = 0;
  for (size_t i = from; i < to && i < s.size(); ++i) m = std::max(m, std::abs(s[i]));
  return m;
}

TEST(SynthBufferTest, ToneHasTheRequestedPitchAndPartials) {
  struct PitchCase {
    double freq;
    double ratio;
  };
  for (auto c : {PitchCase{440, 1}, PitchCase{110, 1}, PitchCase{1000, 3}, PitchCase{61.7, 2}}) {
    auto b = SynthBuffer::ofSeconds(1.2);
    const Partial only[] = {{c.ratio, 1, 0}};
    b.addTone({0, 1.0, c.freq, 0.5, 0.01, 0, 0.1, 1, 0, 0, only});
    EXPECT_NEAR(crossingsPerSecond(b, 0.1, 0.9), c.freq * c.ratio, 2.0) << c.freq << " x " << c.ratio;
    EXPECT_NEAR(peak(b.samples(), b.indexOf(0.2), b.indexOf(0.8)), 0.5f, 0.01f);
  }
}

TEST(SynthBufferTest, AGlideEndsAtItsRatioAndPartialsAboveNyquistAreLeftOut) {
  auto b = SynthBuffer::ofSeconds(1.1);
  b.addTone({0, 1.0, 300, 0.5, 0.005, 0, 0.05, 2.0, 0, 0, {}});
  EXPECT_NEAR(crossingsPerSecond(b, 0.0, 0.1), 300 * std::pow(2.0, 0.05), 15);
  EXPECT_NEAR(crossingsPerSecond(b, 0.9, 1.0), 300 * std::pow(2.0, 0.95), 15);
  auto high = SynthBuffer::ofSeconds(0.2);
  const Partial folded[] = {{1, 1, 0}, {60, 1, 0}};  // 60 x 500 Hz is far above 22 kHz
  high.addTone({0, 0.15, 500, 0.5, 0.005, 0, 0.02, 1, 0, 0, folded});
  EXPECT_NEAR(crossingsPerSecond(high, 0.02, 0.14), 500, 20);
  EXPECT_NEAR(peak(high.samples(), 0, high.size()), 0.5f, 0.01f);
}

TEST(SynthBufferTest, EnvelopeRisesFromAndFallsToSilenceAndDecays) {
  auto b = SynthBuffer::ofSeconds(1.0);
  b.addTone({0.1, 0.4, 220, 1, 0.05, 2, 0.1, 1, 0, 0, {}});
  const auto& s = b.samples();
  EXPECT_EQ(peak(s, 0, b.indexOf(0.1)), 0.f);                   // nothing before the start
  EXPECT_LT(peak(s, b.indexOf(0.1), b.indexOf(0.101)), 0.05f);  // a rise, not a jump
  EXPECT_GT(peak(s, b.indexOf(0.15), b.indexOf(0.2)), 0.8f);    // fully up after the attack
  EXPECT_LT(peak(s, b.indexOf(0.45), b.indexOf(0.5)), 0.5f);    // decayed (e^-0.7 ~ 0.5)
  EXPECT_LT(peak(s, b.indexOf(0.598), b.indexOf(0.6)), 0.02f);  // released to silence
  EXPECT_EQ(peak(s, b.indexOf(0.61), s.size()), 0.f);
}

TEST(SynthBufferTest, AWrappingBufferCarriesTheTailToItsStartAndAPlainOneCutsIt) {
  auto loop = SynthBuffer::ofSeconds(1.0, true);
  auto plain = SynthBuffer::ofSeconds(1.0, false);
  for (auto* b : {&loop, &plain}) b->addTone({0.9, 0.3, 200, 0.5, 0.01, 0, 0.05, 1, 0, 0, {}});
  EXPECT_GT(peak(loop.samples(), 0, loop.indexOf(0.2)), 0.4f);
  EXPECT_EQ(peak(plain.samples(), 0, plain.indexOf(0.2)), 0.f);
  // The seam of the loop is as smooth as the tone itself.
  const auto& s = loop.samples();
  EXPECT_LT(std::abs(s.front() - s.back()), 0.05f);
}

TEST(SynthBufferTest, EchoRepeatsWithTheFeedbackAndWrapsInALoop) {
  auto dry = SynthBuffer::ofSeconds(1.0, true);
  dry.samples()[dry.indexOf(0.8)] = 1.f;
  auto out = SynthBuffer::ofSeconds(1.0, true);
  out.addEcho(dry, 0.1, 0.5, 1.f);
  const auto& s = out.samples();
  // Ten echoes later the impulse is back where it began, 0.5^10 quieter: a loop rings on.
  const float round = std::pow(0.5f, 10);
  EXPECT_NEAR(s[out.indexOf(0.8)], 1.f + round, 1e-6f);
  EXPECT_NEAR(s[out.indexOf(0.9)], 0.5f * (1 + round), 1e-6f);
  EXPECT_NEAR(s[out.indexOf(0.0)], 0.25f, 1e-3f);  // past the end, heard at the start
  EXPECT_NEAR(s[out.indexOf(0.1)], 0.125f, 1e-3f);
  EXPECT_EQ(s[out.indexOf(0.85)], 0.f);
}

TEST(SynthBufferTest, NormaliseAndConversionKeepSamplesInRange) {
  auto b = SynthBuffer::ofSeconds(0.01);
  b.normalize(0.8f);  // silence stays silence
  EXPECT_EQ(peak(b.samples(), 0, b.size()), 0.f);
  b.samples()[0] = 2.f;
  b.samples()[1] = -0.5f;
  b.normalize(0.8f);
  EXPECT_FLOAT_EQ(b.samples()[0], 0.8f);
  EXPECT_FLOAT_EQ(b.samples()[1], -0.2f);
  b.samples()[2] = 3.f;
  b.samples()[3] = std::numeric_limits<float>::quiet_NaN();
  b.samples()[4] = -1.f;
  const auto clip = b.toClip("probe");
  EXPECT_EQ(clip->name, "probe");
  EXPECT_EQ(clip->samples.size(), b.size());
  EXPECT_EQ(clip->samples[0], 26214);  // 0.8 x 32767, rounded
  EXPECT_EQ(clip->samples[2], 32767);
  EXPECT_EQ(clip->samples[3], 0);
  EXPECT_EQ(clip->samples[4], -32767);
}

TEST(SynthBufferTest, NoiseIsRepeatableAndSpreadOverItsRange) {
  NoiseSource a(7), b(7), c(8);
  float low = 1, high = -1;
  bool differs = false;
  for (int i = 0; i < 10000; ++i) {
    const float x = a.next();
    EXPECT_EQ(x, b.next());
    differs = differs || x != c.next();
    low = std::min(low, x);
    high = std::max(high, x);
  }
  EXPECT_TRUE(differs);
  EXPECT_LT(low, -0.99f);
  EXPECT_GT(high, 0.99f);
  EXPECT_GE(low, -1.f);
  EXPECT_LE(high, 1.f);
}

}  // namespace
