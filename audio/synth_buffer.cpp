#include "audio/synth_buffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

namespace PairuGame {

namespace {

constexpr size_t kTableSize = 4096;

const std::array<float, kTableSize + 1>& sineTable() {
  static const auto table = [] {
    std::array<float, kTableSize + 1> t{};
    for (size_t i = 0; i <= kTableSize; ++i)
      t[i] = static_cast<float>(std::sin(2 * std::numbers::pi * static_cast<double>(i) / kTableSize));
    return t;
  }();
  return table;
}

constexpr Partial kPureSine[] = {{1, 1, 0}};

// Below this a partial is inaudible (about -100 dB), and rendering it further is wasted time.
constexpr float kSilent = 1e-5f;
constexpr size_t kBlock = SynthBuffer::kBlock;

/// The table sine for a phase already in [0, 1): the inner loops keep their phases there, and
/// a floor would cost a library call per sample on a plain x86-64 target.
inline float unitSine(const std::array<float, kTableSize + 1>& table, double phase) {
  const double position = phase * kTableSize;
  const auto index = std::min(static_cast<size_t>(position), kTableSize - 1);
  const auto fraction = static_cast<float>(position - static_cast<double>(index));
  return table[index] + (table[index + 1] - table[index]) * fraction;
}

}  // namespace

float tableSine(double phase) {
  double unit = phase - std::floor(phase);
  if (unit >= 1) unit = 0;  // a tiny negative phase rounds up to exactly 1
  return unitSine(sineTable(), unit);
}

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

SynthBuffer::SynthBuffer(size_t sampleCount, bool wrap) : samples_(sampleCount, 0.f), wrap_(wrap) {}

SynthBuffer SynthBuffer::ofSeconds(double seconds, bool wrap) {
  return SynthBuffer(static_cast<size_t>(std::max(0.0, seconds) * kSampleRate + 0.5), wrap);
}

namespace {

/// One partial, rendered a block at a time. Within a block its samples are a fixed table
/// (decay^j times the sine of j steps) scaled by the block's starting phase and level, so no
/// sample waits on the one before it and the loop runs as straight vector arithmetic.
class PartialVoice {
 public:
  PartialVoice(double increment, double gain, double decayPerSample) : level_(gain), decay_(decayPerSample) {
    setIncrement(increment);
  }

  void setIncrement(double increment) {
    increment_ = increment;
    const double w = 2 * std::numbers::pi * increment;
    const double stepCos = std::cos(w), stepSin = std::sin(w);
    // Turning step by step in double stays exact to far better than a 16-bit sample over 64 steps.
    double c = 1, s = 0, d = 1;
    for (size_t j = 0; j < kBlock; ++j) {
      cosTable_[j] = static_cast<float>(d * c);
      sinTable_[j] = static_cast<float>(d * s);
      const double turned = c * stepCos - s * stepSin;
      s = s * stepCos + c * stepSin;
      c = turned;
      d *= decay_;
    }
    blockDecay_ = d;
    blockCos_ = c;
    blockSin_ = s;
  }
  double increment() const { return increment_; }
  double level() const { return level_; }

  /// Writes (or, with `add`, adds) this partial's next block to `out` and moves on by one block.
  void renderBlock(std::array<float, kBlock>& out, bool add) {
    const auto u = static_cast<float>(level_ * s_);
    const auto v = static_cast<float>(level_ * c_);
    // Plain pointers: a debug build calls array operator[] for real, and these loops are most
    // of the start-up time there.
    float* o = out.data();
    const float* cs = cosTable_.data();
    const float* sn = sinTable_.data();
    if (add)
      for (size_t j = 0; j < kBlock; ++j) o[j] += u * cs[j] + v * sn[j];
    else
      for (size_t j = 0; j < kBlock; ++j) o[j] = u * cs[j] + v * sn[j];
    const double turned = c_ * blockCos_ - s_ * blockSin_;
    s_ = s_ * blockCos_ + c_ * blockSin_;
    c_ = turned;
    // Rounding lets the pair drift off the unit circle; one Newton step puts it back.
    const double fix = 1.5 - 0.5 * (c_ * c_ + s_ * s_);
    c_ *= fix;
    s_ *= fix;
    level_ *= blockDecay_;
  }

 private:
  std::array<float, kBlock> cosTable_, sinTable_;  // filled by setIncrement
  double c_ = 1, s_ = 0;  // the phase as a point on the unit circle; starts at sin = 0
  double level_;
  double decay_;
  double increment_ = 0;
  double blockDecay_ = 1, blockCos_ = 1, blockSin_ = 0;
};

/// The tone's envelope for one block: decay, linear attack and release, tremolo.
class EnvelopeCursor {
 public:
  EnvelopeCursor(const Tone& tone, size_t rise, size_t held, size_t fall)
      : level_(tone.gain),
        riseStep_(1.f / static_cast<float>(rise)),
        fallStep_(1.f / static_cast<float>(fall)),
        rise_(static_cast<float>(rise)),
        held_(static_cast<float>(held)),
        tremoloDepth_(tone.tremoloDepth),
        tremoloStep_(tone.tremoloHz / SynthBuffer::kSampleRate) {
    const double perSample = std::exp(-tone.decay / SynthBuffer::kSampleRate);
    double d = 1;
    for (size_t j = 0; j < kBlock; ++j) {
      decayTable_[j] = static_cast<float>(d);
      d *= perSample;
    }
    blockDecay_ = d;
  }
  double level() const { return level_; }

  void fill(size_t first, std::array<float, kBlock>& out) {
    const auto level = static_cast<float>(level_);
    const auto start = static_cast<float>(first);
    float* o = out.data();
    const float* decay = decayTable_.data();
    if (start >= rise_ && start + kBlock <= held_) {
      // Most blocks lie between the attack and the release: decay alone.
      for (size_t j = 0; j < kBlock; ++j) o[j] = level * decay[j];
    } else if (start >= rise_ && start >= held_) {
      // Wholly in the release. Past its end the ramp goes below zero, but the tone's last
      // block only uses the samples up to the end.
      const float from = 1.f - (start - held_) * fallStep_;
      for (size_t j = 0; j < kBlock; ++j)
        o[j] = level * decay[j] * (from - static_cast<float>(j) * fallStep_);
    } else {
      for (size_t j = 0; j < kBlock; ++j) {
        const float i = start + static_cast<float>(j);
        const float attack = i < rise_ ? i * riseStep_ : 1.f;
        const float release = i < held_ ? 1.f : std::max(0.f, 1.f - (i - held_) * fallStep_);
        o[j] = level * decay[j] * attack * release;
      }
    }
    if (tremoloDepth_ > 0) applyTremolo(out);
    level_ *= blockDecay_;
  }

 private:
  /// The tremolo moves slowly, so it is worked out at the block's ends and drawn straight between.
  void applyTremolo(std::array<float, kBlock>& out) {
    auto gainAt = [&](double phase) {
      return static_cast<float>(1.0 - tremoloDepth_ * 0.5 * (1.0 - tableSine(phase)));
    };
    const float from = gainAt(tremoloPhase_);
    tremoloPhase_ += tremoloStep_ * kBlock;
    if (tremoloPhase_ >= 1) tremoloPhase_ -= std::floor(tremoloPhase_);
    const float step = (gainAt(tremoloPhase_) - from) / static_cast<float>(kBlock);
    for (size_t j = 0; j < kBlock; ++j) out[j] *= from + step * static_cast<float>(j);
  }

  std::array<float, kBlock> decayTable_{};
  double level_;
  double blockDecay_ = 1;
  float riseStep_, fallStep_, rise_, held_;
  double tremoloDepth_, tremoloStep_;
  double tremoloPhase_ = 0.25;  // starts at the top of its swing: no dip at the attack
};

std::vector<PartialVoice> voicesFor(const Tone& tone, std::span<const Partial> partials) {
  std::vector<PartialVoice> voices;
  voices.reserve(partials.size());
  for (const auto& partial : partials) {
    // A partial above the Nyquist limit would fold back as a wrong, harsh pitch.
    if (tone.freq * partial.ratio * std::max(tone.glide, 1.0) >= 0.45 * SynthBuffer::kSampleRate) continue;
    voices.emplace_back(tone.freq * partial.ratio / SynthBuffer::kSampleRate, partial.gain,
                        std::exp(-partial.decay / SynthBuffer::kSampleRate));
  }
  return voices;
}

}  // namespace

void SynthBuffer::addTone(const Tone& tone) {
  if (samples_.empty()) return;
  const std::span<const Partial> partials =
      tone.partials.empty() ? std::span<const Partial>(kPureSine) : tone.partials;
  const size_t held = indexOf(tone.length);
  const size_t fall = std::max<size_t>(indexOf(tone.release), 1);
  const size_t rise = std::max<size_t>(indexOf(tone.attack), 1);
  const size_t total = held + fall;
  std::vector<PartialVoice> voices = voicesFor(tone, partials);
  if (voices.empty()) return;
  EnvelopeCursor envelope(tone, rise, held, fall);
  const double glideStep = std::pow(tone.glide, kBlock / static_cast<double>(std::max<size_t>(held, 1)));
  const double audible = kSilent * (1.0 - std::clamp(tone.tremoloDepth, 0.0, 0.99));
  std::array<float, kBlock> sum, shape;  // written whole by the first voice and the envelope
  for (size_t block = 0; block < total; block += kBlock) {
    double loudest = 0;
    for (const auto& voice : voices) loudest = std::max(loudest, std::abs(voice.level()));
    // Past the attack the envelope only falls, so a tone this quiet stays silent.
    if (block > rise && envelope.level() * loudest < audible) break;
    for (size_t k = 0; k < voices.size(); ++k) voices[k].renderBlock(sum, k > 0);
    envelope.fill(block, shape);
    if (!addBlock(indexOf(tone.start) + block, std::min(kBlock, total - block), sum, shape)) break;
    if (tone.glide != 1 && block < held)
      // The pitch moves in steps of one block, far too small to hear as steps.
      for (auto& voice : voices) voice.setIncrement(voice.increment() * glideStep);
  }
}

bool SynthBuffer::addBlock(size_t at, size_t count, const std::array<float, kBlock>& sum,
                           const std::array<float, kBlock>& shape) {
  if (at < samples_.size() && count <= samples_.size() - at) {
    float* out = samples_.data() + at;
    const float* a = sum.data();
    const float* b = shape.data();
    for (size_t j = 0; j < count; ++j) out[j] += a[j] * b[j];
    return true;
  }
  for (size_t j = 0; j < count; ++j, ++at) {
    if (at >= samples_.size()) {
      if (!wrap_) return false;
      at %= samples_.size();
    }
    samples_[at] += sum[j] * shape[j];
  }
  return true;
}

void SynthBuffer::mix(const SynthBuffer& other, float gain) {
  const size_t n = std::min(samples_.size(), other.samples_.size());
  for (size_t i = 0; i < n; ++i) samples_[i] += other.samples_[i] * gain;
}

void SynthBuffer::addEcho(const SynthBuffer& dry, double delaySeconds, double feedback, float wet) {
  const size_t n = std::min(samples_.size(), dry.samples_.size());
  const size_t delay = indexOf(delaySeconds);
  if (n == 0 || delay == 0 || delay >= n) return mix(dry, 1.f);
  std::vector<float> echoed(dry.samples_.begin(), dry.samples_.begin() + static_cast<std::ptrdiff_t>(n));
  // A wrapped buffer is a loop: a second pass lets the echoes of its end sound at its start.
  const int passes = wrap_ ? 2 : 1;
  const auto gain = static_cast<float>(feedback);
  for (int pass = 0; pass < passes; ++pass) {
    if (wrap_)
      for (size_t i = 0; i < delay; ++i) echoed[i] = dry.samples_[i] + gain * echoed[i + n - delay];
    for (size_t i = delay; i < n; ++i) echoed[i] = dry.samples_[i] + gain * echoed[i - delay];
  }
  for (size_t i = 0; i < n; ++i) samples_[i] += dry.samples_[i] + wet * (echoed[i] - dry.samples_[i]);
}

void SynthBuffer::normalize(float peak) {
  float loudest = 0;
  for (float s : samples_) loudest = std::max(loudest, std::abs(s));
  if (loudest <= 0 || !std::isfinite(loudest)) return;
  const float scale = peak / loudest;
  for (float& s : samples_) s *= scale;
}

engine::ClipRef SynthBuffer::toClip(std::string name) const {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = kSampleRate;
  clip->channels = 1;
  clip->samples = toSamples();
  return clip;
}

std::vector<int16_t> SynthBuffer::toSamples() const {
  std::vector<int16_t> out(samples_.size());
  for (size_t i = 0; i < samples_.size(); ++i) {
    const float s = std::isfinite(samples_[i]) ? std::clamp(samples_[i], -1.f, 1.f) : 0.f;
    const float scaled = s * 32767.f;
    out[i] = static_cast<int16_t>(scaled + (scaled < 0 ? -0.5f : 0.5f));  // rounds half away from 0
  }
  return out;
}

void addNoiseHit(SynthBuffer& b, double start, double length, double gain, double attack, double decay,
                 double highpassHz, NoiseSource& noise) {
  const double rc = 1.0 / (2 * std::numbers::pi * highpassHz);
  const double a = rc / (rc + 1.0 / SynthBuffer::kSampleRate);
  double previousIn = 0, out = 0;
  b.render(start, length, [&](double t) {
    const double in = noise.next();
    out = a * (out + in - previousIn);
    previousIn = in;
    const double rise = std::min(1.0, t / attack);
    return gain * rise * (1.0 - t / length) * std::exp(-decay * t) * out;
  });
}

std::vector<engine::ClipRef> clipsMadeWhenFirstSounded(std::span<const std::string_view> names,
                                                       std::span<const SoundMaker> makers) {
  std::vector<engine::ClipRef> out;
  for (size_t i = 0; i < names.size() && i < makers.size(); ++i)
    out.push_back(engine::deferredClip(std::string(names[i]), SynthBuffer::kSampleRate, 1,
                                       [make = makers[i]] { return make().toSamples(); }));
  return out;
}

std::vector<engine::ClipRef> clipsMadeNow(std::span<const std::string_view> names,
                                          std::span<const SoundMaker> makers) {
  std::vector<engine::ClipRef> out;
  for (size_t i = 0; i < names.size() && i < makers.size(); ++i)
    out.push_back(makers[i]().toClip(std::string(names[i])));
  return out;
}

}  // namespace PairuGame
