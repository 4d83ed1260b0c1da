/*
 * Ties a scene object to one backend voice, made on creation or first use and given back on
 * destruction. The clip plays on that voice, while one-shots and accents go to the backend without
 * it, so stop() names only the voice.
 */
#include "platform/audio_source.h"

#include <algorithm>

#include "platform/engine.h"

namespace engine {
namespace {
float& master() {
  static float m = 1;
  return m;
}
}  // namespace

void AudioSource::onCreate() { voice(); }

void AudioSource::onDestroy() {
  if (voice_ >= 0) engine().audio().destroyVoice(voice_);
  voice_ = -1;
}

int AudioSource::voice() {
  if (voice_ < 0) voice_ = engine().audio().createVoice();
  return voice_;
}

void AudioSource::setVolume(float v) {
  volume_ = std::clamp(v, 0.f, 1.f);
  engine().audio().setVolume(voice(), volume_);
}

void AudioSource::play() {
  if (clip) engine().audio().play(voice(), clip, loop, volume_);
}

void AudioSource::stop() { engine().audio().stop(voice()); }

// Asks without calling voice(), so a mere query never creates one.
bool AudioSource::isPlaying() const { return voice_ >= 0 && engine().audio().isPlaying(voice_); }

// The product is bounded again because the scale may exceed 1: volume 0.5 with scale 3 gives 1.5,
// sent as 1.
void AudioSource::playOneShot(const ClipRef& c, float volumeScale) {
  if (c) engine().audio().playOneShot(c, std::clamp(volume_ * volumeScale, 0.f, 1.f));
}

void AudioSource::playAccent(const ClipRef& c, float volumeScale) {
  if (c) engine().audio().playAccent(c, std::clamp(volume_ * volumeScale, 0.f, 1.f));
}

void AudioSource::setMasterVolume(float v) {
  master() = std::clamp(v, 0.f, 1.f);
  if (Engine* e = Engine::current()) e->audio().setMasterVolume(master());
}

float AudioSource::masterVolume() { return master(); }

}  // namespace engine
