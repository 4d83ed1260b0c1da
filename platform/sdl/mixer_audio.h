#pragma once
// Plays the game's clips through SDL_mixer. Each voice owns a reserved mixer channel;
// one-shots take any other free channel. With no audio device it stays silent but keeps
// track of what would be playing, so the game behaves the same.
#include <memory>

#include "platform/audio_clip.h"

namespace engine::sdl {

class MixerAudio final : public AudioBackend {
 public:
  /// Opens the default audio device (44.1 kHz stereo); logs one line and stays silent when
  /// none opens.
  MixerAudio();
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  /// False when sound is off because no device opened.
  bool hasDevice() const;

  int createVoice() override;
  void destroyVoice(int voice) override;
  void play(int voice, const ClipRef& clip, bool loop, float volume) override;
  void stop(int voice) override;
  void setVolume(int voice, float volume) override;
  bool isPlaying(int voice) const override;
  void playOneShot(const ClipRef& clip, float volume) override;
  void setMasterVolume(float volume) override;
  /// Starts the voices whose clips were still being made when they were asked to play.
  void update() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl
