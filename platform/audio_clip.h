#pragma once
// A sound held in memory as 16-bit PCM, and the backend that plays clips.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/deferred_samples.h"

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;              ///< 1 mono, 2 interleaved stereo
  std::vector<int16_t> samples;  ///< interleaved when stereo; empty when `deferred` holds them
  /// Set for a clip whose samples are made when first needed (see deferredClip).
  std::shared_ptr<DeferredSamples> deferred;

  /// The samples, made now (or waited for) when they are deferred.
  const std::vector<int16_t>& pcm() const { return deferred ? deferred->get() : samples; }
  /// True when pcm() returns at once.
  bool ready() const { return !deferred || deferred->ready(); }
  /// Starts making deferred samples on a worker thread; never waits.
  void prepare() const {
    if (deferred) deferred->start();
  }
  /// The length; waits for deferred samples.
  double lengthSeconds() const {
    const auto& s = pcm();
    return s.empty() ? 0.0 : double(s.size()) / channels / sampleRate;
  }
};

/// Clips are immutable once made and shared by every source and scene that plays them.
using ClipRef = std::shared_ptr<const AudioClip>;

/// A clip whose samples `render` makes when a backend first needs them.
inline ClipRef deferredClip(std::string name, int sampleRate, int channels, DeferredSamples::Render render) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  clip->channels = channels;
  clip->deferred = std::make_shared<DeferredSamples>(std::move(render));
  return clip;
}

/// Where audio sources send their sound. A voice is one source's own slot (music, a loop);
/// one-shots overlap freely. Volumes are 0..1 and already include the source's volume;
/// the master volume scales everything.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual int createVoice() = 0;
  virtual void destroyVoice(int voice) = 0;
  virtual void play(int voice, const ClipRef& clip, bool loop, float volume) = 0;
  virtual void stop(int voice) = 0;
  virtual void setVolume(int voice, float volume) = 0;
  virtual bool isPlaying(int voice) const = 0;
  virtual void playOneShot(const ClipRef& clip, float volume) = 0;
  /// An accent: a one-shot that only dresses a moment up (a blast, a star's chime). It sounds
  /// like any one-shot; recordings keep it apart from the game's own effects.
  virtual void playAccent(const ClipRef& clip, float volume) { playOneShot(clip, volume); }
  virtual void setMasterVolume(float volume) = 0;
  /// Called once a frame: a backend that waits for a clip's samples starts it here.
  virtual void update() {}
};

/// Plays nothing; remembers what it was asked, for tests and the QA driver.
class RecordingAudio final : public AudioBackend {
 public:
  struct Event {
    std::string what;  ///< "play", "loop", "stop", "oneshot", "accent"
    std::string clip;
    float volume = 0;
  };
  int createVoice() override;
  void destroyVoice(int voice) override;
  void play(int voice, const ClipRef& clip, bool loop, float volume) override;
  void stop(int voice) override;
  void setVolume(int voice, float volume) override;
  bool isPlaying(int voice) const override;
  void playOneShot(const ClipRef& clip, float volume) override;
  void playAccent(const ClipRef& clip, float volume) override;
  void setMasterVolume(float volume) override { master_ = volume; }
  float masterVolume() const { return master_; }
  const std::vector<Event>& events() const { return events_; }
  void clearEvents() { events_.clear(); }

 private:
  struct Voice {
    bool alive = false;
    bool playing = false;
    bool loop = false;
    ClipRef clip;
    float volume = 0;
  };
  std::vector<Voice> voices_;
  std::vector<Event> events_;
  float master_ = 1;
};

}  // namespace engine
