#pragma once
// Music, one-shot effects and the ticking loop of the last seconds of the level clock. Every
// scene has its own; most callers go through the static operations, which act on the
// manager of the loaded scene. The moments of play are told to it (it plays their effects
// and keeps the ticking quiet while the play clock is held); it reads no game state.
#include <string>
#include <vector>

#include "game/play_listener.h"
#include "platform/audio_clip.h"
#include "platform/audio_source.h"
#include "platform/component.h"
#include "platform/handle.h"

namespace PairuGame {

class SoundManager : public engine::Component, public IPlayListener {
 public:
  static inline engine::Ref<SoundManager> instance;

  std::vector<engine::ClipRef> musics;
  float musicVolume = 0.7f;  ///< music level while music is on
  std::vector<engine::ClipRef> sounds;
  /// Sounds that only dress a moment up (see PlayAccent), by name.
  std::vector<engine::ClipRef> accents;
  engine::ClipRef correct, pick, wrong, winning, swap, timerOut, gameover, unlock, soundClick;
  engine::Ref<engine::AudioSource> musicAudio, soundFx, timerOutSource;

  /// The music source's volume; writing exactly 1 means "music on" and gives `musicVolume`.
  static float MusicVolume();
  static void MusicVolume(float v);
  /// The effects source's volume; writing sets the effects and the ticking loop.
  static float SoundVolume();
  static void SoundVolume(float v);

  static void PlaySfx(const engine::ClipRef& clip);
  static void PlaySfx(const engine::ClipRef& clip, float volume);
  static void PlaySfx(const std::string& nameSound);
  /// The click every button makes: `soundClick` through PlaySfx.
  static void PlayClick();
  static void PlayMusic(const std::string& nameMusic);
  /// Plays the accent named `name` at the effects volume × `volume`: a sound that dresses a
  /// moment up on top of the game's own effects, recorded apart from them. Quiet when the
  /// scene has no sound manager or no accent of that name.
  static void PlayAccent(const std::string& name, float volume = 1);
  static void PlayMusic(const engine::ClipRef& clip, float volume);

  void PlaySound(const std::string& name, const std::vector<engine::ClipRef>& pool,
                 engine::AudioSource* audio);
  void PlaySound(const engine::ClipRef& clip, engine::AudioSource* audioOut);
  void PlaySound(const engine::ClipRef& clip, engine::AudioSource* audioOut, float volume);
  void PlayMusic(const engine::ClipRef& clip, engine::AudioSource* audio);

  /// Starts the ticking loop while fewer than `low` whole seconds remain, stops it otherwise.
  void TimerSound(float timer, int low);

  /// Fills the clip fields, `sounds` and `musics` from the game's synthesised audio.
  void useBuiltInClips();

  void ITilePicked() override;
  void IWrongPick(PairuItem& tapped, PairuItem* selection) override;
  void IExplosion(engine::Vec3 at, int kind) override;
  void IPairJoined() override;
  void ITileUnlocked() override;
  void IReshuffle() override;
  void ILevelEnded(bool won) override;
  void IPlayingChanged(bool playing) override { playHeld_ = !playing; }

 protected:
  void onCreate() override;
  void onStart() override;
  void fixedTick(float dt) override;

 private:
  bool playHeld_ = false;  ///< the play clock is held: the ticking loop stays quiet
};

}  // namespace PairuGame
