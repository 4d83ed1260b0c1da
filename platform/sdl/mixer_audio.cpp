#include "platform/sdl/mixer_audio.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/log.h"
#include "platform/sdl/sdl_handles.h"

#if !SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
#error "SDL_mixer 2.6 or later is needed for its master volume"
#endif

namespace engine::sdl {
namespace {

constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 128;  ///< beyond this a one-shot is dropped rather than queued
constexpr size_t kPruneAbove = 32;  ///< converted clips kept before unused ones are let go

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int mixVolume(float volume) { return int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }

bool playable(const AudioClip& clip) {
  return (clip.channels == 1 || clip.channels == 2) && clip.sampleRate > 0 &&
         clip.pcm().size() >= size_t(clip.channels);
}

}  // namespace

struct MixerAudio::Impl {
  struct Converted {
    ClipRef clip;            ///< held so that the clip's address, the key, is not reused
    std::vector<Uint8> pcm;  ///< in the device's format; the chunk points into it
    ChunkPtr chunk;          ///< null when the clip could not be converted
  };
  struct Voice {
    bool alive = false;
    bool playing = false;
    bool loop = false;
    /// Asked to play a clip whose samples are still being made: it starts once they are.
    bool waiting = false;
    ClipRef clip;
    float volume = 1;
    double startedAt = 0;
    double length = 0;
  };

  SubsystemRef audio;
  bool open = false;
  int frequency = 0, deviceChannels = 0;
  Uint16 format = 0;
  int allocated = 0, reserved = 0;
  bool loggedFullMixer = false;
  std::vector<Voice> voices;
  std::unordered_map<const AudioClip*, Converted> chunks;

  void start();
  bool valid(int voice) const {
    return voice >= 0 && size_t(voice) < voices.size() && voices[size_t(voice)].alive;
  }
  void reserveVoices(int count);
  void startVoice(int voice);
  int freeOneShotChannel();
  Mix_Chunk* chunkFor(const ClipRef& clip);
  bool convert(const AudioClip& clip, std::vector<Uint8>& pcm) const;
  void prune();
};

void MixerAudio::Impl::start() {
  audio = SubsystemRef(SDL_INIT_AUDIO);
  if (!audio.ok()) {
    Log::error(std::string("sound is off: audio does not start: ") + SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::error(std::string("sound is off: no audio device opens: ") + Mix_GetError());
    audio = SubsystemRef();
    return;
  }
  // The device may have granted another rate or channel count than asked for.
  Mix_QuerySpec(&frequency, &format, &deviceChannels);
  allocated = Mix_AllocateChannels(kFirstChannels);
  Mix_MasterVolume(MIX_MAX_VOLUME);
  open = true;
}

void MixerAudio::Impl::reserveVoices(int count) {
  if (!open || count <= reserved) return;
  // Keep room for one-shots beside the voices.
  if (count + 8 > allocated) allocated = Mix_AllocateChannels(count + kFirstChannels / 2);
  reserved = Mix_ReserveChannels(count);
}

int MixerAudio::Impl::freeOneShotChannel() {
  for (int ch = reserved; ch < allocated; ++ch)
    if (!Mix_Playing(ch)) return ch;
  if (allocated >= kMostChannels) return -1;
  int first = allocated;
  allocated = Mix_AllocateChannels(std::min(kMostChannels, allocated + 16));
  return first < allocated ? first : -1;
}

// SDL_AudioCVT, not SDL_AudioStream: in SDL 2.26 a flushed stream that resamples keeps
// back the tail of the sound (a tenth of a second and more), while the converter gives
// every frame.
bool MixerAudio::Impl::convert(const AudioClip& clip, std::vector<Uint8>& pcm) const {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(clip.channels), clip.sampleRate, format,
                        Uint8(deviceChannels), frequency) < 0)
    return false;
  // A stereo clip with a stray last sample would put the channels out of step.
  const std::vector<int16_t>& samples = clip.pcm();
  size_t frames = samples.size() / size_t(clip.channels);
  size_t bytes = frames * size_t(clip.channels) * sizeof(int16_t);
  if (bytes > size_t(INT32_MAX / std::max(1, cvt.len_mult))) return false;
  pcm.assign(bytes * size_t(cvt.len_mult), 0);
  std::memcpy(pcm.data(), samples.data(), bytes);
  cvt.buf = pcm.data();
  cvt.len = int(bytes);
  if (SDL_ConvertAudio(&cvt) != 0 || cvt.len_cvt <= 0) return false;
  pcm.resize(size_t(cvt.len_cvt));
  return true;
}

Mix_Chunk* MixerAudio::Impl::chunkFor(const ClipRef& clip) {
  if (auto it = chunks.find(clip.get()); it != chunks.end()) return it->second.chunk.get();
  prune();
  // Filled in place: the chunk points into `pcm`, which must not move afterwards.
  Converted& c = chunks[clip.get()];
  c.clip = clip;
  if (playable(*clip) && convert(*clip, c.pcm))
    c.chunk.reset(Mix_QuickLoad_RAW(c.pcm.data(), Uint32(c.pcm.size())));
  if (!c.chunk) Log::error("sound '" + clip->name + "' cannot be played: " + SDL_GetError());
  return c.chunk.get();
}

// Clips the game has let go of, and that no channel is still playing, are freed so that
// sounds made on the fly do not pile up.
void MixerAudio::Impl::prune() {
  if (chunks.size() < kPruneAbove) return;
  auto playingSomewhere = [this](const Mix_Chunk* chunk) {
    for (int ch = 0; ch < allocated; ++ch)
      if (Mix_GetChunk(ch) == chunk && Mix_Playing(ch)) return true;
    return false;
  };
  std::erase_if(chunks, [&](const auto& entry) {
    return entry.second.clip.use_count() == 1 && !playingSomewhere(entry.second.chunk.get());
  });
}

MixerAudio::MixerAudio() : impl_(std::make_unique<Impl>()) { impl_->start(); }

MixerAudio::~MixerAudio() {
  if (!impl_->open) return;
  Mix_HaltChannel(-1);
  impl_->chunks.clear();
  Mix_CloseAudio();
}

bool MixerAudio::hasDevice() const { return impl_->open; }

int MixerAudio::createVoice() {
  auto& voices = impl_->voices;
  auto slot = std::find_if(voices.begin(), voices.end(), [](const Impl::Voice& v) { return !v.alive; });
  if (slot == voices.end()) slot = voices.insert(voices.end(), Impl::Voice{});
  *slot = Impl::Voice{};
  slot->alive = true;
  impl_->reserveVoices(int(voices.size()));
  return int(slot - voices.begin());
}

void MixerAudio::destroyVoice(int voice) {
  if (!impl_->valid(voice)) return;
  stop(voice);
  impl_->voices[size_t(voice)] = Impl::Voice{};
}

void MixerAudio::play(int voice, const ClipRef& clip, bool loop, float volume) {
  if (!impl_->valid(voice) || !clip) return;
  Impl::Voice& v = impl_->voices[size_t(voice)];
  // The clip replaces what the voice played, even while its own samples are being made.
  if (impl_->open && (v.playing || v.waiting)) Mix_HaltChannel(voice);
  v.playing = true;
  v.loop = loop;
  v.clip = clip;
  v.volume = volume;
  v.waiting = !clip->ready();
  if (v.waiting) {
    clip->prepare();
    return;
  }
  impl_->startVoice(voice);
}

void MixerAudio::Impl::startVoice(int voice) {
  Voice& v = voices[size_t(voice)];
  v.waiting = false;
  v.playing = playable(*v.clip);
  v.startedAt = now();
  v.length = v.clip->lengthSeconds();
  if (!open || !v.playing) return;
  Mix_Chunk* chunk = chunkFor(v.clip);
  v.playing = chunk != nullptr;
  if (!chunk) return;
  Mix_Volume(voice, mixVolume(v.volume));
  if (Mix_PlayChannel(voice, chunk, v.loop ? -1 : 0) < 0)
    Log::error("sound '" + v.clip->name + "': " + Mix_GetError());
}

void MixerAudio::update() {
  for (size_t i = 0; i < impl_->voices.size(); ++i) {
    const Impl::Voice& v = impl_->voices[i];
    if (v.alive && v.waiting && v.clip->ready()) impl_->startVoice(int(i));
  }
}

void MixerAudio::stop(int voice) {
  if (!impl_->valid(voice)) return;
  impl_->voices[size_t(voice)].playing = false;
  impl_->voices[size_t(voice)].waiting = false;
  if (impl_->open) Mix_HaltChannel(voice);
}

void MixerAudio::setVolume(int voice, float volume) {
  if (!impl_->valid(voice)) return;
  impl_->voices[size_t(voice)].volume = volume;
  if (impl_->open) Mix_Volume(voice, mixVolume(volume));
}

bool MixerAudio::isPlaying(int voice) const {
  if (!impl_->valid(voice)) return false;
  const Impl::Voice& v = impl_->voices[size_t(voice)];
  // Waiting for its samples counts as playing: it sounds as soon as they are made.
  if (v.waiting) return true;
  if (impl_->open) return Mix_Playing(voice) != 0;
  // Silent: what a device would be doing, from the clip's length.
  return v.playing && (v.loop || now() - v.startedAt < v.length);
}

void MixerAudio::playOneShot(const ClipRef& clip, float volume) {
  if (!impl_->open || !clip || !playable(*clip)) return;
  Mix_Chunk* chunk = impl_->chunkFor(clip);
  if (!chunk) return;
  int ch = impl_->freeOneShotChannel();
  if (ch < 0) {
    if (!impl_->loggedFullMixer) Log::info("every mixer channel is busy; dropping one-shot sounds");
    impl_->loggedFullMixer = true;
    return;
  }
  Mix_Volume(ch, mixVolume(volume));
  Mix_PlayChannel(ch, chunk, 0);
}

void MixerAudio::setMasterVolume(float volume) {
  if (impl_->open) Mix_MasterVolume(mixVolume(volume));
}

}  // namespace engine::sdl
