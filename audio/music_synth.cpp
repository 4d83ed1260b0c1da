// The background music: short loops of pad, broken chords, bass, a bell melody with an echo
// and light percussion. Each track is a whole number of bars and is rendered into a wrapping
// buffer, so the tails of its last bar ring on at its start and the loop has no seam.
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "audio/sound_synth.h"
#include "audio/synth_buffer.h"

namespace PairuGame {

namespace {

struct Instrument {
  std::span<const Partial> partials;
  double attack = 0.01;
  double decay = 0;
  double release = 0.1;
  double gain = 1;
  double hold = 1;  ///< part of the written length that sounds before the release
  double tremoloHz = 0;
  double tremoloDepth = 0;
};

struct ScoreNote {
  double beat = 0;  ///< from the start of the track
  double beats = 1;
  int midi = 60;
  double gain = 1;
};

/// One bar: the chord of the pad and the broken chords, the bass root and the melody.
struct Bar {
  std::array<int, 3> chord;
  int bassRoot;
  std::vector<ScoreNote> melody;  ///< beats from the start of the bar
};

struct TrackSpec {
  std::string name;
  int beatsPerMinute;  ///< divides 44100 * 60 so that a beat is a whole number of samples
  std::vector<Bar> bars;
  std::array<int, 8> arpeggio;  ///< chord-tone index for each eighth of a bar
  bool drivingDrums;            ///< kick and hi-hat; otherwise a soft shaker
};

constexpr Partial kPadPartials[] = {{1, 1, 0}, {1.004, 0.7, 0}, {2, 0.25, 0.5}, {3, 0.08, 1}};
constexpr Partial kKeysPartials[] = {{1, 1, 0}, {2, 0.4, 8}, {3, 0.15, 14}};
constexpr Partial kBassPartials[] = {{1, 1, 0}, {2, 0.6, 3}, {3, 0.2, 6}};
constexpr Partial kLeadPartials[] = {{1, 1, 0}, {2, 0.35, 4}, {3, 0.12, 8}, {4.16, 0.05, 14}};

const Instrument kPad{kPadPartials, 0.35, 0.15, 0.7, 0.16, 0.92};
const Instrument kKeys{kKeysPartials, 0.004, 6, 0.12, 0.11, 0.8};
const Instrument kBass{kBassPartials, 0.008, 2.5, 0.1, 0.4, 0.9};
const Instrument kLead{kLeadPartials, 0.01, 2.2, 0.18, 0.3, 0.9, 5, 0.08};

void play(SynthBuffer& b, double beatSeconds, const ScoreNote& n, const Instrument& ins) {
  b.addTone({n.beat * beatSeconds, n.beats * beatSeconds * ins.hold, midiHz(n.midi), n.gain * ins.gain,
             ins.attack, ins.decay, ins.release, 1, ins.tremoloHz, ins.tremoloDepth, ins.partials});
}

void addKick(SynthBuffer& b, double start, double gain) {
  double phase = 0;
  constexpr double kLength = 0.25;
  b.render(start, kLength, [&](double t) {
    // The pitch drops fast from a knock to a low thump.
    phase += (50.0 + 90.0 * std::exp(-30.0 * t)) / SynthBuffer::kSampleRate;
    const double rise = std::min(1.0, t / 0.003);
    return gain * rise * (1.0 - t / kLength) * std::exp(-18.0 * t) * tableSine(phase);
  });
}

void addHarmony(SynthBuffer& b, const TrackSpec& spec, double beat) {
  for (size_t bar = 0; bar < spec.bars.size(); ++bar) {
    const Bar& at = spec.bars[bar];
    const double first = 4.0 * static_cast<double>(bar);
    for (int note : at.chord) play(b, beat, {first, 4, note, 1}, kPad);
    for (size_t eighth = 0; eighth < spec.arpeggio.size(); ++eighth) {
      const int note = at.chord[static_cast<size_t>(spec.arpeggio[eighth]) % at.chord.size()] + 12;
      const double accent = eighth % 2 == 0 ? 1.0 : 0.75;
      play(b, beat, {first + 0.5 * static_cast<double>(eighth), 0.5, note, accent}, kKeys);
    }
    const int root = at.bassRoot;
    for (const ScoreNote& n : {ScoreNote{0, 1.5, root, 1}, ScoreNote{1.5, 0.5, root + 12, 0.6},
                               ScoreNote{2, 1.5, root, 0.9}, ScoreNote{3.5, 0.5, root + 7, 0.7}})
      play(b, beat, {first + n.beat, n.beats, n.midi, n.gain}, kBass);
  }
}

void addDrums(SynthBuffer& b, const TrackSpec& spec, double beat) {
  NoiseSource noise(0xd5u);
  const int beats = 4 * static_cast<int>(spec.bars.size());
  for (int k = 0; k < beats; ++k) {
    const double at = beat * k;
    if (spec.drivingDrums) {
      if (k % 2 == 0) addKick(b, at, 0.5);
      addNoiseHit(b, at + beat / 2, 0.05, 0.12, 0.001, 60, 6000, noise);
    } else {
      if (k % 4 == 0) addKick(b, at, 0.35);
      addNoiseHit(b, at, 0.07, 0.05, 0.01, 40, 4000, noise);
      addNoiseHit(b, at + beat / 2, 0.07, 0.08, 0.01, 40, 4000, noise);
    }
  }
}

SynthBuffer mixTrack(const TrackSpec& spec) {
  const size_t samplesPerBeat = static_cast<size_t>(SynthBuffer::kSampleRate) * 60 / spec.beatsPerMinute;
  const double beat = static_cast<double>(samplesPerBeat) / SynthBuffer::kSampleRate;
  const size_t length = samplesPerBeat * 4 * spec.bars.size();
  SynthBuffer mixBus(length, true);
  addHarmony(mixBus, spec, beat);
  addDrums(mixBus, spec, beat);
  SynthBuffer melody(length, true);
  for (size_t bar = 0; bar < spec.bars.size(); ++bar)
    for (const ScoreNote& n : spec.bars[bar].melody)
      play(melody, beat, {4.0 * static_cast<double>(bar) + n.beat, n.beats, n.midi, n.gain}, kLead);
  mixBus.addEcho(melody, 0.75 * beat, 0.3, 0.35f);
  mixBus.normalize(0.6f);
  return mixBus;
}

TrackSpec meadow() {
  // C major, I-vi-IV-V twice; the second half answers the first.
  return {"music_meadow",
          126,
          {
              {{60, 64, 67},
               48,
               {{0, 1, 76, 1}, {1, 1, 79, 0.9}, {2, 0.5, 81, 0.9}, {2.5, 0.5, 79, 0.8}, {3, 1, 76, 0.9}}},
              {{57, 60, 64}, 45, {{0, 1.5, 72, 1}, {1.5, 0.5, 74, 0.8}, {2, 2, 76, 0.9}}},
              {{57, 60, 65}, 41, {{0, 1, 77, 1}, {1, 1, 81, 0.9}, {2, 1, 84, 1}, {3, 1, 81, 0.8}}},
              {{55, 59, 62}, 43, {{0, 2, 79, 1}, {2, 1, 74, 0.8}, {3, 1, 71, 0.8}}},
              {{60, 64, 67}, 48, {{0, 1, 76, 1}, {1, 1, 79, 0.9}, {2, 1.5, 84, 1}, {3.5, 0.5, 83, 0.8}}},
              {{55, 59, 64}, 40, {{0, 1.5, 79, 1}, {1.5, 0.5, 76, 0.8}, {2, 2, 71, 0.9}}},
              {{57, 60, 65}, 41, {{0, 1, 81, 1}, {1, 1, 79, 0.9}, {2, 1, 77, 0.9}, {3, 1, 81, 0.8}}},
              {{55, 59, 62}, 43, {{0, 1, 79, 1}, {1, 0.5, 77, 0.8}, {1.5, 0.5, 76, 0.8}, {2, 2, 74, 0.9}}},
          },
          {0, 2, 1, 2, 0, 2, 1, 2},
          true};
}

TrackSpec breeze() {
  // F major, I-vi-IV-V, slower and airier, with a shaker instead of a hi-hat.
  return {"music_breeze",
          90,
          {
              {{57, 60, 65}, 41, {{0, 2, 81, 1}, {2, 1, 84, 0.9}, {3, 1, 81, 0.8}}},
              {{57, 62, 65}, 38, {{0, 3, 77, 1}, {3, 1, 74, 0.8}}},
              {{58, 62, 65}, 46, {{0, 1, 74, 0.9}, {1, 1, 77, 0.9}, {2, 1.5, 79, 1}, {3.5, 0.5, 77, 0.8}}},
              {{55, 60, 64}, 48, {{0, 2, 76, 1}, {2, 1, 79, 0.9}, {3, 1, 72, 0.8}}},
          },
          {0, 1, 2, 1, 0, 1, 2, 1},
          false};
}

}  // namespace

std::vector<engine::ClipRef> renderMusicTracks() {
  return {mixTrack(meadow()).toClip(meadow().name), mixTrack(breeze()).toClip(breeze().name)};
}

std::vector<engine::ClipRef> makeMusicTracks() {
  // Each track is made the first time it is played, on a worker thread, and kept for the
  // run: a scene plays one of them, and a run without sound plays none.
  static const std::vector<engine::ClipRef> tracks = [] {
    std::vector<engine::ClipRef> out;
    for (const TrackSpec& spec : {meadow(), breeze()})
      out.push_back(engine::deferredClip(spec.name, SynthBuffer::kSampleRate, 1,
                                         [spec] { return mixTrack(spec).toSamples(); }));
    return out;
  }();
  return tracks;
}

}  // namespace PairuGame
