/*
 * Builds the short accent sounds from code: tones, filtered noise and scattered blips are summed
 * into a buffer, and normalize comes last because it needs the finished mix. Two tables tie a name
 * to its maker by position, and the public functions pair them into clips, either one shared set
 * or a fresh one. Noise sources start from fixed seeds, so their patterns repeat.
 */
#include "audio/accent_synth.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "audio/synth_buffer.h"

namespace PairuGame {

namespace {

// A name's index is also its maker's index in kMakers, so change both tables together. One maker
// too many fails to compile, but one too few compiles and leaves an empty last slot.
constexpr std::array<std::string_view, 11> kAccentNames{"blast",  "star1",     "star2",  "star3",
                                                        "count",  "confetti",  "combo1", "combo2",
                                                        "combo3", "fireworks", "panel"};

constexpr Partial kChime[] = {{1, 1, 0}, {2.76, 0.35, 8}, {5.4, 0.15, 16}};
constexpr Partial kPluck[] = {{1, 1, 0}, {2, 0.45, 10}, {3, 0.2, 20}};
constexpr Partial kGlass[] = {{1, 1, 0}, {2.32, 0.4, 12}, {4.25, 0.2, 24}};

/// Low-passed noise with a falling cutoff: the body of a blast or a burst.
void addRumble(SynthBuffer& b, double start, double length, double gain, double fromHz, double toHz,
               uint32_t seed) {
  NoiseSource noise(seed);
  double low = 0;
  b.render(start, length, [&](double t) {
    const double u = t / length;
    // The cutoff slides by equal ratios, not equal steps: going from 2200 to 120 Hz it passes
    // about 514 Hz halfway, where a straight line would give 1160.
    const double cutoff = fromHz * std::pow(toHz / fromHz, u);
    const double a = 1 - std::exp(-2 * std::numbers::pi * cutoff / SynthBuffer::kSampleRate);
    low += a * (noise.next() - low);
    // Rises from zero over 4 ms and is back at zero when u reaches 1. Beyond that, pow would get a
    // negative base and return NaN, so t must stay within length.
    const double envelope = std::min(1.0, t / 0.004) * std::pow(1 - u, 2.2);
    return gain * low * envelope;
  });
}

/// A scatter of tiny high blips: crackle, sparkle, paper.
void addSparkle(SynthBuffer& b, double start, double spread, int count, double lowNote, double highNote,
                double gain, uint32_t seed) {
  NoiseSource pick(seed);
  for (int k = 0; k < count; ++k) {
    // Maps a draw from -1..1 to 0..1: with start 0.05 and spread 0.35, a draw of 0 gives 0.225 s.
    // Time and pitch take turns on one source, so swapping these lines changes the pattern for a
    // given seed.
    const double when = start + spread * (pick.next() + 1) * 0.5;
    const double note = lowNote + (highNote - lowNote) * (pick.next() + 1) * 0.5;
    b.addTone({when, 0.008, midiHz(note), gain, 0.001, 40, 0.03, 1, 0, 0, {}});
  }
}

SynthBuffer makeBlast() {
  auto b = SynthBuffer::ofSeconds(0.9);
  NoiseSource crack(0xb1a5u);
  addNoiseHit(b, 0, 0.012, 0.9, 0.0005, 200, 900, crack);
  b.addTone({0, 0.05, 95, 1, 0.002, 6, 0.5, 0.42, 0, 0, {}});
  addRumble(b, 0, 0.8, 2.4, 2200, 120, 0xb1a6u);
  addSparkle(b, 0.05, 0.35, 18, 88, 100, 0.08, 0xb1a7u);
  b.normalize(0.85f);
  return b;
}

// Brightness raises both the gain of the octave, which enters 20 ms late, and the number of blips:
// 0.3 gives 6 + int(1.2) = 7, and 1 gives 10. The seed follows the note, so the three stars
// scatter differently.
SynthBuffer makeStar(double note, double brightness) {
  auto b = SynthBuffer::ofSeconds(0.8);
  b.addTone({0, 0.05, midiHz(note), 0.9, 0.002, 4, 0.6, 1, 0, 0, kChime});
  b.addTone({0.02, 0.05, midiHz(note + 12), 0.35 * brightness, 0.002, 6, 0.5, 1, 0, 0, kChime});
  addSparkle(b, 0.04, 0.3, 6 + int(4 * brightness), note + 12, note + 24, 0.1, uint32_t(note * 31));
  b.normalize(0.7f);
  return b;
}

SynthBuffer makeCount() {
  auto b = SynthBuffer::ofSeconds(0.05);
  b.addTone({0, 0.012, 2637, 1, 0.001, 60, 0.02, 1, 0, 0, kPluck});
  b.normalize(0.3f);
  return b;
}

SynthBuffer makeConfetti() {
  auto b = SynthBuffer::ofSeconds(0.7);
  NoiseSource pop(0xc0f1u);
  addNoiseHit(b, 0, 0.03, 1, 0.0005, 90, 500, pop);
  addNoiseHit(b, 0.07, 0.03, 0.7, 0.0005, 90, 500, pop);
  // Paper in the air: soft high noise that swells and settles.
  NoiseSource air(0xc0f2u);
  addNoiseHit(b, 0.02, 0.6, 0.18, 0.08, 4, 5000, air);
  addSparkle(b, 0.05, 0.45, 16, 91, 103, 0.07, 0xc0f3u);
  b.normalize(0.7f);
  return b;
}

/// A rising arpeggio; a higher tier has more notes, starts higher and shimmers longer.
SynthBuffer makeCombo(int tier) {
  auto b = SynthBuffer::ofSeconds(0.5 + 0.15 * tier);
  constexpr std::array<double, 6> steps{0, 4, 7, 12, 16, 19};
  const double root = 72 + 2 * tier;
  // Tier 1 plays steps 0, 4 and 7 from root 74; tier 3 plays five notes from root 78. With six
  // steps in the table, tier 4 is the highest that fits.
  const int notes = 2 + tier;
  for (int k = 0; k < notes; ++k)
    b.addTone({0.055 * k, 0.06, midiHz(root + steps[size_t(k)]), 0.7, 0.003, 5, 0.25, 1, 0, 0, kPluck});
  const double top = root + steps[size_t(notes - 1)];
  b.addTone({0.055 * notes, 0.2, midiHz(top), 0.5, 0.004, 3, 0.3, 1, 7, 0.3, kGlass});
  addSparkle(b, 0.1, 0.2 + 0.1 * tier, 4 + 4 * tier, top, top + 12, 0.08, uint32_t(0xc0b0 + tier));
  b.normalize(0.7f);
  return b;
}

SynthBuffer makeFireworks() {
  auto b = SynthBuffer::ofSeconds(1.4);
  // The whistle up, then the burst and its crackle.
  b.addTone({0, 0.35, 900, 0.25, 0.05, 0, 0.02, 2.6, 0, 0, {}});
  // The burst waits until 0.38 s, after the 0.35 s whistle. The last blip can start at 1.25 s,
  // still inside the 1.4 s buffer.
  NoiseSource hit(0xf1e1u);
  addNoiseHit(b, 0.38, 0.01, 0.8, 0.0005, 250, 700, hit);
  addRumble(b, 0.38, 0.7, 1.6, 1600, 150, 0xf1e2u);
  addSparkle(b, 0.45, 0.8, 40, 84, 100, 0.09, 0xf1e3u);
  b.normalize(0.8f);
  return b;
}

SynthBuffer makePanel() {
  constexpr double kLength = 0.3;
  auto b = SynthBuffer::ofSeconds(kLength);
  NoiseSource noise(0x9a11u);
  double low = 0, band = 0;
  b.render(0, kLength, [&](double t) {
    // A short band-pass sweep upward: the air of a card sliding in.
    const double u = t / kLength;
    const double cutoff = 500.0 * std::pow(8.0, u);
    const double f = 2 * std::sin(std::numbers::pi * cutoff / SynthBuffer::kSampleRate);
    // A state-variable filter: low uses the previous band, then high and band follow from it, so
    // the order of these updates matters. Both states carry over between samples, which must
    // therefore come in time order.
    low += f * band;
    const double high = noise.next() - low - 0.7 * band;
    band += f * high;
    return band * std::sin(std::numbers::pi * u);
  });
  b.addTone({0.16, 0.05, midiHz(96), 0.25, 0.002, 10, 0.1, 1, 0, 0, kChime});
  b.normalize(0.45f);
  return b;
}

// In the order of kAccentNames.
constexpr std::array<SoundMaker, kAccentNames.size()> kMakers{makeBlast,
                                                              [] { return makeStar(88, 0.3); },
                                                              [] { return makeStar(91, 0.6); },
                                                              [] { return makeStar(96, 1); },
                                                              makeCount,
                                                              makeConfetti,
                                                              [] { return makeCombo(1); },
                                                              [] { return makeCombo(2); },
                                                              [] { return makeCombo(3); },
                                                              makeFireworks,
                                                              makePanel};

}  // namespace

std::span<const std::string_view> accentClipNames() { return kAccentNames; }

std::vector<engine::ClipRef> makeAccentClips() {
  // Like the effects, each accent is made the first time it sounds and kept: a run without
  // sound makes none, and loading a scene waits for none.
  static const std::vector<engine::ClipRef> clips = clipsMadeWhenFirstSounded(kAccentNames, kMakers);
  return clips;
}

std::vector<engine::ClipRef> renderAccentClips() { return clipsMadeNow(kAccentNames, kMakers); }

}  // namespace PairuGame
