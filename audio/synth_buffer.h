#pragma once
// A small additive synthesiser: tones with partials and envelopes, and shaped noise, mixed
// into a float buffer and handed over as a 16-bit clip. The game makes all its sounds with it
// at start-up, so it has to be quick: sines come from a table, envelopes from recurrences.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio_clip.h"

namespace PairuGame {

/// One partial of a tone: a multiple of its frequency, its level, and how much faster it dies.
struct Partial {
  double ratio = 1;
  double gain = 1;
  double decay = 0;  ///< extra exponential decay, 1/s, on top of the tone's own
};

struct Tone {
  double start = 0;     ///< seconds from the buffer's start
  double length = 0.1;  ///< seconds before the release begins
  double freq = 440;
  double gain = 1;
  double attack = 0.005;  ///< seconds of linear rise from silence
  double decay = 0;       ///< exponential decay, 1/s
  double release = 0.02;  ///< seconds of linear fall to silence after `length`
  double glide = 1;       ///< frequency ratio reached at the end of `length`
  double tremoloHz = 0;
  double tremoloDepth = 0;            ///< 0..1
  std::span<const Partial> partials;  ///< empty: a pure sine
};

/// A fixed-seed generator of white noise in -1..1, so every run makes the same sounds.
class NoiseSource {
 public:
  explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.f - 1.f;
  }

 private:
  uint32_t state_;
};

/// sin(2*pi*phase) for phase in [0, 1), read from a table.
float tableSine(double phase);

/// Frequency of a MIDI note number (69 is A4, 440 Hz).
double midiHz(double note);

class SynthBuffer {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr size_t kBlock = 64;  ///< samples a tone renders at a time

  /// `wrap`: what runs past the end goes on at the start, so a looped track has no seam.
  SynthBuffer(size_t sampleCount, bool wrap);
  static SynthBuffer ofSeconds(double seconds, bool wrap = false);

  size_t size() const { return samples_.size(); }
  std::vector<float>& samples() { return samples_; }
  const std::vector<float>& samples() const { return samples_; }
  size_t indexOf(double seconds) const { return static_cast<size_t>(seconds * kSampleRate + 0.5); }

  void addTone(const Tone& tone);
  /// Adds `value(t)` (t in seconds from `start`) for `length` seconds.
  template <typename F>
  void render(double start, double length, F value) {
    const size_t first = indexOf(start);
    const size_t count = indexOf(length);
    for (size_t i = 0; i < count; ++i) {
      size_t at = first + i;
      if (at >= samples_.size()) {
        if (!wrap_) break;
        at %= samples_.size();
      }
      samples_[at] += static_cast<float>(value(static_cast<double>(i) / kSampleRate));
    }
  }
  /// Adds `other` times `gain`, sample by sample.
  void mix(const SynthBuffer& other, float gain);
  /// Adds a feedback echo of `dry` (itself included) to this buffer; wraps like the buffer.
  void addEcho(const SynthBuffer& dry, double delaySeconds, double feedback, float wet);
  /// Scales so that the loudest sample reaches `peak` (silence stays silence).
  void normalize(float peak);
  engine::ClipRef toClip(std::string name) const;
  /// The samples toClip would hold.
  std::vector<int16_t> toSamples() const;

 private:
  /// Adds sum * shape at `at`; false once a buffer that does not wrap has run out.
  bool addBlock(size_t at, size_t count, const std::array<float, kBlock>& sum,
                const std::array<float, kBlock>& shape);

  std::vector<float> samples_;
  bool wrap_;
};

/// Makes one buffer of a set of sounds.
using SoundMaker = SynthBuffer (*)();
/// One clip per name, made by the maker at the same place the first time it sounds (and kept).
std::vector<engine::ClipRef> clipsMadeWhenFirstSounded(std::span<const std::string_view> names,
                                                       std::span<const SoundMaker> makers);
/// The same clips, made now.
std::vector<engine::ClipRef> clipsMadeNow(std::span<const std::string_view> names,
                                          std::span<const SoundMaker> makers);

/// Adds a hit of high-passed noise from `start`: a rise of `attack` seconds, then an
/// exponential `decay` and a fade that ends it in silence after `length` seconds.
void addNoiseHit(SynthBuffer& b, double start, double length, double gain, double attack, double decay,
                 double highpassHz, NoiseSource& noise);

}  // namespace PairuGame
