/*
 * Plays music, effects and the ticking loop through three audio sources made in onCreate. The
 * static operations and the play events look up the current instance and do nothing audible
 * without one; sounds then pass through PlaySound, which sends music to the looping source and the
 * rest out as one-shots. Accents go straight to the effects source instead. Muting works by
 * volume, so sources keep running while silent.
 */
#include "audio/sound_manager.h"

#include "audio/accent_synth.h"
#include "audio/sound_synth.h"
#include "game/global_value.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"

namespace PairuGame {

namespace {

SoundManager* manager() { return SoundManager::instance.get(); }

// The result points into the pool and is valid only while that vector is unchanged. Empty entries
// are skipped.
const engine::ClipRef* findByName(const std::vector<engine::ClipRef>& pool, const std::string& name) {
  for (const auto& clip : pool)
    if (clip && clip->name == name) return &clip;
  return nullptr;
}

}  // namespace

// Has to run before onCreate, which copies timerOut into the ticking source and picks its track
// from musics; clips filled in later would miss both.
void SoundManager::useBuiltInClips() {
  sounds = makeEffectClips();
  accents = makeAccentClips();
  musics = makeMusicTracks();
  correct = findClip(sounds, "correct");
  pick = findClip(sounds, "pick");
  wrong = findClip(sounds, "wrong");
  winning = findClip(sounds, "winning");
  swap = findClip(sounds, "swap");
  timerOut = findClip(sounds, "timerOut");
  gameover = findClip(sounds, "gameover");
  unlock = findClip(sounds, "unlock");
  soundClick = findClip(sounds, "soundClick");
}

void SoundManager::onCreate() {
  instance = this;
  auto& music = object().addComponent<engine::AudioSource>();
  music.loop = true;
  music.setVolume(musicVolume);
  musicAudio = &music;

  auto& ticking = object().addComponent<engine::AudioSource>();
  ticking.loop = true;
  ticking.setVolume(musicVolume);
  ticking.clip = timerOut;
  timerOutSource = &ticking;

  auto& effects = object().addComponent<engine::AudioSource>();
  effects.setVolume(1);
  soundFx = &effects;

  // Only the volume drops to zero: the track chosen below still starts, so a later MusicVolume(1)
  // makes it heard without starting anything.
  if (!GlobalValue::isMusic) music.setVolume(0);
  // The ticking is an effect: with effects switched off it is as silent as they are.
  if (!GlobalValue::isSound) {
    effects.setVolume(0);
    ticking.setVolume(0);
  }

  if (!musics.empty()) {
    const int index = engine::Random::range(0, static_cast<int>(musics.size()));
    // The pointer argument selects the member overload, which sets this source's clip and plays
    // it, not the static one taking a volume.
    PlayMusic(musics[static_cast<size_t>(index)], &music);
  }
}

void SoundManager::onStart() { engine::AudioSource::setMasterVolume(1); }

// Checked on each fixed tick, so a loop that TimerSound starts while play is held is cut off here.
// Nothing restarts it on release except the next TimerSound call with a low timer.
void SoundManager::fixedTick(float /*dt*/) {
  auto* ticking = timerOutSource.get();
  if (playHeld_ && ticking && ticking->isPlaying()) ticking->stop();
}

// The effects go through the static operations, as every other caller's do: they sound on
// the manager of the loaded scene.
void SoundManager::ITilePicked() { PlaySfx(pick); }

void SoundManager::IWrongPick(PairuItem& /*tapped*/, PairuItem* /*selection*/) { PlaySfx(wrong); }

// The blast is an accent: the rules give an explosion no sound of its own.
void SoundManager::IExplosion(engine::Vec3 /*at*/, int /*kind*/) { PlayAccent("blast"); }

void SoundManager::IPairJoined() { PlaySfx(correct); }

void SoundManager::ITileUnlocked() { PlaySfx(unlock); }

void SoundManager::IReshuffle() { PlaySfx(swap); }

void SoundManager::ILevelEnded(bool won) {
  if (!won) {
    PlaySfx(gameover);
    return;
  }
  PlaySfx(winning);
  // The music steps back for the win; with music switched off it stays silent.
  if (GlobalValue::isMusic) MusicVolume(0.15f);
}

float SoundManager::MusicVolume() {
  SoundManager* sm = manager();
  auto* music = sm ? sm->musicAudio.get() : nullptr;
  return music ? music->volume() : 0.f;
}

void SoundManager::MusicVolume(float v) {
  SoundManager* sm = manager();
  auto* music = sm ? sm->musicAudio.get() : nullptr;
  if (!music) return;
  // Exactly 1 is a switch, not a level: with musicVolume at 0.7, writing 1 gives 0.7 but writing
  // 0.99 gives 0.99. The music setting isn't consulted, so callers check it first, as ILevelEnded
  // does.
  music->setVolume(v == 1.f ? sm->musicVolume : v);
}

float SoundManager::SoundVolume() {
  SoundManager* sm = manager();
  auto* effects = sm ? sm->soundFx.get() : nullptr;
  return effects ? effects->volume() : 0.f;
}

void SoundManager::SoundVolume(float v) {
  SoundManager* sm = manager();
  if (!sm) return;
  if (auto* effects = sm->soundFx.get()) effects->setVolume(v);
  if (auto* ticking = sm->timerOutSource.get()) ticking->setVolume(v);
}

void SoundManager::PlaySfx(const engine::ClipRef& clip) {
  if (SoundManager* sm = manager()) sm->PlaySound(clip, sm->soundFx.get());
}

void SoundManager::PlayClick() {
  if (SoundManager* sm = manager()) PlaySfx(sm->soundClick);
}

void SoundManager::PlaySfx(const engine::ClipRef& clip, float volume) {
  if (SoundManager* sm = manager()) sm->PlaySound(clip, sm->soundFx.get(), volume);
}

void SoundManager::PlaySfx(const std::string& nameSound) {
  SoundManager* sm = manager();
  if (!sm) {
    engine::Log::info("No SoundManager found");
    return;
  }
  sm->PlaySound(nameSound, sm->sounds, sm->soundFx.get());
}

void SoundManager::PlayMusic(const std::string& nameMusic) {
  SoundManager* sm = manager();
  if (!sm) {
    engine::Log::info("No SoundManager found");
    return;
  }
  sm->PlaySound(nameMusic, sm->musics, sm->musicAudio.get());
}

void SoundManager::PlayAccent(const std::string& name, float volume) {
  SoundManager* sm = manager();
  auto* effects = sm ? sm->soundFx.get() : nullptr;
  const engine::ClipRef* clip = sm ? findByName(sm->accents, name) : nullptr;
  if (effects && clip) effects->playAccent(*clip, volume);
}

// The volume argument has no effect; the track plays at the music source's current level.
void SoundManager::PlayMusic(const engine::ClipRef& clip, float /*volume*/) {
  if (SoundManager* sm = manager()) sm->PlaySound(clip, sm->musicAudio.get());
}

void SoundManager::PlaySound(const std::string& name, const std::vector<engine::ClipRef>& pool,
                             engine::AudioSource* audio) {
  const engine::ClipRef* clip = findByName(pool, name);
  if (!clip) {
    engine::Log::info("No audio found, check the name correctly");
    return;
  }
  PlaySound(*clip, audio);
}

void SoundManager::PlaySound(const engine::ClipRef& clip, engine::AudioSource* audioOut) {
  PlaySound(clip, audioOut, 1.f);
}

void SoundManager::PlaySound(const engine::ClipRef& clip, engine::AudioSource* audioOut, float volume) {
  if (!clip || !audioOut) return;
  // Music replaces the source's clip, so that it loops and can be swapped for another track; the
  // volume argument is dropped on this path.
  if (audioOut == musicAudio.get()) {
    PlayMusic(clip, audioOut);
    return;
  }
  // The source scales a one-shot by its own volume; aim for the effects volume × volume.
  auto* effects = soundFx.get();
  // With effects at 0.8 and volume 0.5 the target is 0.4. Through the effects source that passes
  // 0.5; through a source at 0.4 it passes 1. A source at zero gets 0, which avoids the division.
  const float loudness = (effects ? effects->volume() : 1.f) * volume;
  const float own = audioOut->volume();
  audioOut->playOneShot(clip, own > 0 ? loudness / own : 0.f);
}

void SoundManager::PlayMusic(const engine::ClipRef& clip, engine::AudioSource* audio) {
  if (!clip || !audio) return;
  audio->clip = clip;
  audio->play();
}

// Meant to be called repeatedly: the isPlaying checks keep a running loop from starting over. With
// low at 10, a timer of 10.0 stops the ticking and 9.9 starts it.
void SoundManager::TimerSound(float timer, int low) {
  auto* ticking = timerOutSource.get();
  if (!ticking) return;
  if (timer >= static_cast<float>(low)) {
    if (ticking->isPlaying()) ticking->stop();
  } else if (!ticking->isPlaying()) {
    ticking->play();
  }
}

}  // namespace PairuGame
