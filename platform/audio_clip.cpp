/*
 * Records sound requests instead of playing them: starts, stops and one-shots are added to an
 * event list, while a table of voices holds the present state of each. A voice number is an index
 * into that table, so slots are reset and reused, not erased.
 */
#include "platform/audio_clip.h"

namespace engine {

// With voices 0, 1 and 2 made and 1 destroyed, the next call returns 1.
int RecordingAudio::createVoice() {
  for (size_t i = 0; i < voices_.size(); ++i)
    if (!voices_[i].alive) {
      voices_[i] = Voice{};
      voices_[i].alive = true;
      return int(i);
    }
  voices_.push_back(Voice{});
  voices_.back().alive = true;
  return int(voices_.size() - 1);
}

// Resetting the slot lets go of its clip and leaves no "stop" event, even if it was playing.
void RecordingAudio::destroyVoice(int voice) {
  if (voice >= 0 && size_t(voice) < voices_.size()) voices_[voice] = Voice{};
}

void RecordingAudio::play(int voice, const ClipRef& clip, bool loop, float volume) {
  if (voice < 0 || size_t(voice) >= voices_.size() || !clip) return;
  auto& v = voices_[voice];
  v.playing = true;
  v.loop = loop;
  v.clip = clip;
  v.volume = volume;
  events_.push_back({loop ? "loop" : "play", clip->name, volume});
}

// Only a playing voice adds an event, so a second stop in a row records nothing.
void RecordingAudio::stop(int voice) {
  if (voice < 0 || size_t(voice) >= voices_.size()) return;
  auto& v = voices_[voice];
  if (v.playing && v.clip) events_.push_back({"stop", v.clip->name, v.volume});
  v.playing = false;
}

void RecordingAudio::setVolume(int voice, float volume) {
  if (voice >= 0 && size_t(voice) < voices_.size()) voices_[voice].volume = volume;
}

bool RecordingAudio::isPlaying(int voice) const {
  // Without a clock of its own, a recorded voice plays until it is stopped; looping voices
  // are the only ones the game asks about.
  return voice >= 0 && size_t(voice) < voices_.size() && voices_[voice].playing;
}

void RecordingAudio::playOneShot(const ClipRef& clip, float volume) {
  if (clip) events_.push_back({"oneshot", clip->name, volume});
}

void RecordingAudio::playAccent(const ClipRef& clip, float volume) {
  if (clip) events_.push_back({"accent", clip->name, volume});
}

}  // namespace engine
