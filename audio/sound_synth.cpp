/*
 * Synthesises the game's basic effects, one maker function for each, by summing tones and noise
 * into a buffer of fixed length and levelling it at the end. The name table and the maker table
 * run in parallel, and clips are built from the pair. Callers share one lasting set or ask for a
 * fresh one, and findClip picks a clip out by name.
 */
#include "audio/sound_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "audio/synth_buffer.h"

namespace PairuGame {

namespace {

constexpr std::array<std::string_view, 10> kEffectNames{"correct",    "pick",       "wrong",    "winning",
                                                        "swap",       "timerOut",   "gameover", "unlock",
                                                        "soundClick", "soundReward"};

// Partial sets, named after what they sound like.
constexpr Partial kBell[] = {{1, 1, 0}, {2, 0.5, 6}, {3, 0.22, 10}, {4.16, 0.12, 18}};
constexpr Partial kBlip[] = {{1, 1, 0}, {2, 0.2, 30}};
// The second numbers fall roughly as one over the first, 1 to 9, which is the harmonic series of a
// sawtooth and gives the harsh edge.
constexpr Partial kBuzz[] = {{1, 1, 0},     {2, 0.5, 8},   {3, 0.33, 12}, {4, 0.25, 16}, {5, 0.2, 20},
                             {6, 0.17, 24}, {7, 0.14, 28}, {8, 0.12, 32}, {9, 0.11, 36}};
constexpr Partial kBrass[] = {{1, 1, 0},      {2, 0.5, 1.5}, {3, 0.33, 3},
                              {4, 0.25, 4.5}, {5, 0.2, 6},   {6, 0.17, 7.5}};
// Odd harmonics at one over the square, as in a triangle wave, which sounds much rounder than
// kBuzz.
constexpr Partial kSoft[] = {{1, 1, 0}, {3, 1.0 / 9, 2}, {5, 1.0 / 25, 4}};
constexpr Partial kMetal[] = {{1, 1, 0}, {1.47, 0.7, 10}, {2.09, 0.5, 20}, {2.56, 0.35, 30}};
constexpr Partial kTick[] = {{1, 1, 0}, {1.5, 0.4, 60}, {2.7, 0.3, 90}};
constexpr Partial kClick[] = {{1, 1, 0}, {2.3, 0.3, 80}};

/// A burst of high-passed noise: the attack of a click or a tick.
void addNoiseBurst(SynthBuffer& b, double start, double length, double gain, double decay, double highpassHz,
                   uint32_t seed) {
  // A new source for each call makes a burst depend on its seed alone, not on what was rendered
  // before it.
  NoiseSource noise(seed);
  // A rise of a third of a millisecond keeps the very first sample at zero, so a looped
  // tick does not click at its seam; the fade ends the burst in silence, whatever the decay.
  addNoiseHit(b, start, length, gain, 0.0003, decay, highpassHz, noise);
}

SynthBuffer makePick() {
  auto b = SynthBuffer::ofSeconds(0.09);
  b.addTone({0, 0.07, 1318.5, 1, 0.003, 30, 0.015, 1.12, 0, 0, kBlip});
  b.normalize(0.55f);
  return b;
}

SynthBuffer makeCorrect() {
  auto b = SynthBuffer::ofSeconds(0.5);
  b.addTone({0, 0.12, midiHz(84), 0.8, 0.004, 9, 0.12, 1, 0, 0, kBell});
  // Seven semitones, a fifth, above the first note, and started at 0.1 s while that one still
  // sounds, so the two overlap.
  b.addTone({0.1, 0.25, midiHz(91), 1, 0.004, 6, 0.1, 1, 0, 0, kBell});
  b.normalize(0.8f);
  return b;
}

SynthBuffer makeWrong() {
  auto b = SynthBuffer::ofSeconds(0.3);
  b.addTone({0, 0.1, 110, 1, 0.005, 2, 0.03, 0.94, 0, 0, kBuzz});
  b.addTone({0.14, 0.1, 104, 1, 0.005, 2, 0.05, 0.94, 0, 0, kBuzz});
  b.normalize(0.7f);
  return b;
}

SynthBuffer makeUnlock() {
  auto b = SynthBuffer::ofSeconds(0.8);
  addNoiseBurst(b, 0, 0.006, 0.7, 400, 2000, 0x51u);
  b.addTone({0, 0.02, 2400, 0.8, 0.001, 45, 0.06, 1, 0, 0, kMetal});
  // The tones enter 45 ms apart, the last at 0.23 s. With 0.3 s of hold and 0.25 s of release it
  // needs about 0.78 s of the 0.8 s buffer, so a sixth tone would need a longer one.
  constexpr std::array<double, 5> shimmer{2093, 2637, 3136, 3951, 4186};
  for (size_t k = 0; k < shimmer.size(); ++k)
    b.addTone({0.05 + 0.045 * static_cast<double>(k), 0.3, shimmer[k], 0.35, 0.01, 6, 0.25, 1, 14, 0.5, {}});
  b.normalize(0.8f);
  return b;
}

SynthBuffer makeSwap() {
  constexpr double kLength = 0.5;
  auto b = SynthBuffer::ofSeconds(kLength);
  NoiseSource noise(0x5a5u);
  double low = 0, band = 0;
  b.render(0, kLength, [&](double t) {
    // A band-pass sweep up and partly back down: the air of tiles flying past.
    const double shape = std::sin(std::numbers::pi * t / kLength);
    // shape is 0 at both ends and 1 in the middle, so the cutoff runs from 350 Hz up to 350 × 12 =
    // 4200 Hz at 0.25 s and returns to 350. Its square, used as the envelope below, silences both
    // ends.
    const double cutoff = 350.0 * std::pow(12.0, std::pow(shape, 0.8));
    const double f = 2 * std::sin(std::numbers::pi * cutoff / SynthBuffer::kSampleRate);
    low += f * band;
    const double high = noise.next() - low - 0.6 * band;
    band += f * high;
    return band * shape * shape;
  });
  b.normalize(0.75f);
  return b;
}

SynthBuffer makeWinning() {
  auto b = SynthBuffer::ofSeconds(1.3);
  constexpr std::array<double, 4> notes{72, 76, 79, 84};
  for (size_t k = 0; k < notes.size(); ++k)
    b.addTone({0.11 * static_cast<double>(k), 0.1, midiHz(notes[k]), 0.8, 0.01, 3, 0.06, 1, 0, 0, kBrass});
  // The four notes of the run return together as a chord at 0.45 s, after the last of them, which
  // starts at 0.33 s and holds for 0.1 s.
  for (double note : notes) b.addTone({0.45, 0.5, midiHz(note), 0.5, 0.02, 1.5, 0.3, 1, 5, 0.15, kBrass});
  b.normalize(0.8f);
  return b;
}

SynthBuffer makeGameover() {
  auto b = SynthBuffer::ofSeconds(1.45);
  constexpr std::array<double, 3> falling{76, 74, 72};
  for (size_t k = 0; k < falling.size(); ++k)
    b.addTone({0.25 * static_cast<double>(k), 0.18, midiHz(falling[k]), 0.9, 0.01, 2, 0.06, 1, 0, 0, kSoft});
  // The fall lands on A, over an A minor chord (57, 60, 64) that starts at the same moment.
  b.addTone({0.75, 0.5, midiHz(69), 1, 0.01, 1.5, 0.15, 0.985, 0, 0, kSoft});
  for (double note : {57.0, 60.0, 64.0})
    b.addTone({0.75, 0.45, midiHz(note), 0.35, 0.03, 1.5, 0.2, 1, 0, 0, kSoft});
  b.normalize(0.8f);
  return b;
}

// The tock sits exactly half way, so the looped clip beats evenly twice a second; changing the
// length or the 0.5 s offset makes it limp. The tock is lower and softer than the tick.
SynthBuffer makeTimerOut() {
  // Tick and tock, one second in all: it loops while the last seconds run out.
  auto b = SynthBuffer::ofSeconds(1.0);
  addNoiseBurst(b, 0, 0.004, 0.5, 500, 3000, 0x7e1u);
  b.addTone({0, 0.01, 2000, 1, 0.0008, 110, 0.03, 1, 0, 0, kTick});
  addNoiseBurst(b, 0.5, 0.004, 0.4, 500, 3000, 0x7e2u);
  b.addTone({0.5, 0.01, 1500, 0.75, 0.0008, 110, 0.03, 1, 0, 0, kTick});
  b.normalize(0.6f);
  return b;
}

SynthBuffer makeSoundClick() {
  auto b = SynthBuffer::ofSeconds(0.05);
  addNoiseBurst(b, 0, 0.003, 0.3, 600, 4000, 0xc11u);
  b.addTone({0, 0.015, 1700, 1, 0.0008, 120, 0.02, 1, 0, 0, kClick});
  b.normalize(0.5f);
  return b;
}

SynthBuffer makeSoundReward() {
  auto b = SynthBuffer::ofSeconds(0.9);
  constexpr std::array<double, 5> rising{84, 88, 91, 96, 100};
  for (size_t k = 0; k < rising.size(); ++k)
    b.addTone({0.06 * static_cast<double>(k), 0.1, midiHz(rising[k]), 0.6, 0.003, 5, 0.4, 1, 0, 0, kBell});
  constexpr std::array<double, 5> sparkle{96, 98, 100, 103, 105};  // high pentatonic
  NoiseSource noise(0x5ba7u);
  for (int k = 0; k < 14; ++k) {
    // Blips are 40 ms apart with a jitter of up to 15 ms either way, so neighbours stay at least
    // 10 ms apart and in order.
    const double when = 0.15 + 0.04 * k + 0.015 * noise.next();
    // Scales a draw from -1..1 to 0..4.999 and truncates it to an index from 0 to 4. A draw of 0
    // gives 2.4995, so index 2, note 100. Without the 0.001 a draw of exactly 1 would give 5, past
    // the end.
    const auto pick = static_cast<size_t>((noise.next() + 1.f) * 0.5f * (sparkle.size() - 0.001));
    b.addTone({when, 0.01, midiHz(sparkle[pick]), 0.12, 0.002, 30, 0.05, 1, 0, 0, {}});
  }
  b.normalize(0.8f);
  return b;
}

}  // namespace

std::span<const std::string_view> effectClipNames() { return kEffectNames; }

// In the order of kEffectNames.
constexpr std::array<SoundMaker, kEffectNames.size()> kMakers{
    makeCorrect,  makePick,     makeWrong,  makeWinning,    makeSwap,
    makeTimerOut, makeGameover, makeUnlock, makeSoundClick, makeSoundReward};

std::vector<engine::ClipRef> makeEffectClips() {
  // Each effect is made the first time it sounds (a fraction of a millisecond) and kept: a
  // run without sound makes none.
  static const std::vector<engine::ClipRef> clips = clipsMadeWhenFirstSounded(kEffectNames, kMakers);
  return clips;
}

std::vector<engine::ClipRef> renderEffectClips() { return clipsMadeNow(kEffectNames, kMakers); }

// Gives back the clip reference itself, or an empty one when no name matches; SoundManager's
// PlaySound ignores an empty clip.
engine::ClipRef findClip(std::span<const engine::ClipRef> clips, std::string_view name) {
  for (const auto& clip : clips)
    if (clip && clip->name == name) return clip;
  return nullptr;
}

}  // namespace PairuGame
