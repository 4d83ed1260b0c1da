// Sound through SDL_mixer on SDL's dummy and disk audio drivers, and with no device at all.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/mixer_audio.h"
#include "tests/test_support.h"

namespace {

using namespace engine;
using engine::sdl::MixerAudio;
using namespace std::chrono_literals;
using engine::test_support::EnvOverride;
using engine::test_support::ErrorLog;

ClipRef constantClip(const std::string& name, int rate, int channels, double seconds, int16_t value) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = rate;
  clip->channels = channels;
  clip->samples.assign(size_t(seconds * rate) * size_t(channels), value);
  return clip;
}

// Waits for something the audio thread does in real time; the deadline only guards
// against a hang and is far above what the wait should take.
template <class Pred>
bool eventually(Pred pred) {
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    if (pred()) return true;
    std::this_thread::sleep_for(5ms);
  }
  // One last look, for a condition that came true during the final sleep.
  return pred();
}

TEST(MixerAudio, PlaysLoopsAndStopsVoicesOnADevice) {
  // Set before the MixerAudio is made, because SDL reads the variable when its audio starts.
  EnvOverride driver("SDL_AUDIODRIVER", "dummy");
  MixerAudio audio;
  ASSERT_TRUE(audio.hasDevice());
  ClipRef blip = constantClip("blip", 22050, 1, 0.05, 1000);
  ClipRef music = constantClip("music", 44100, 2, 0.05, 1000);

  // Both clips last 0.05 s, so by the time the one-off has ended the loop has had about one full
  // pass and must have started over.
  int once = audio.createVoice(), loop = audio.createVoice();
  EXPECT_NE(once, loop);
  audio.play(once, blip, false, 0.8f);
  audio.play(loop, music, true, 0.5f);
  EXPECT_TRUE(audio.isPlaying(once));
  EXPECT_TRUE(audio.isPlaying(loop));
  EXPECT_TRUE(eventually([&] { return !audio.isPlaying(once); })) << "a one-off play ends by itself";
  EXPECT_TRUE(audio.isPlaying(loop)) << "a loop outlasts its clip";
  audio.setVolume(loop, 0.1f);
  audio.stop(loop);
  EXPECT_FALSE(audio.isPlaying(loop));

  // Destroyed in the middle of a loop, so the next createVoice, which returns the same number,
  // would reveal any playing state left behind.
  audio.play(loop, music, true, 1);
  audio.destroyVoice(loop);
  EXPECT_FALSE(audio.isPlaying(loop));
  EXPECT_EQ(audio.createVoice(), loop) << "a freed voice is handed out again";
  EXPECT_FALSE(audio.isPlaying(loop)) << "and starts silent";
  EXPECT_FALSE(audio.isPlaying(99));
}

TEST(MixerAudio, AClipStillBeingMadeCountsAsPlayingAndSoundsOnceItIsMade) {
  EnvOverride driver("SDL_AUDIODRIVER", "dummy");
  MixerAudio audio;
  ASSERT_TRUE(audio.hasDevice());
  // Holds the maker back until the test lets it go. It has to be atomic, as the maker waits on it
  // away from this thread; run here, it would never return, because the flag is set further down.
  std::atomic<bool> mayFinish{false};
  auto slow = deferredClip("music", 44100, 1, [&] {
    while (!mayFinish) std::this_thread::sleep_for(1ms);
    return std::vector<int16_t>(44100, 1000);
  });
  int music = audio.createVoice();
  audio.play(music, slow, true, 0.7f);
  EXPECT_TRUE(audio.isPlaying(music)) << "play does not wait for the samples";
  // An update that finds the samples still missing must leave the voice waiting, not drop it.
  audio.update();
  EXPECT_FALSE(slow->ready());
  mayFinish = true;
  EXPECT_TRUE(eventually([&] { return slow->ready(); }));
  audio.update();
  EXPECT_TRUE(audio.isPlaying(music));
  audio.stop(music);
  EXPECT_FALSE(audio.isPlaying(music));

  // Stopped or replaced while its samples are made, a clip never starts afterwards.
  auto late = deferredClip("late", 44100, 1, [] { return std::vector<int16_t>(44100, 1000); });
  audio.play(music, late, true, 1);
  audio.stop(music);
  // The samples are asked for before the update, so the update meets a finished clip whose voice
  // was stopped meanwhile.
  late->pcm();
  audio.update();
  EXPECT_FALSE(audio.isPlaying(music));
  ClipRef shortClip = constantClip("short", 44100, 1, 0.02, 1000);
  auto replaced = deferredClip("replaced", 44100, 1, [] { return std::vector<int16_t>(44100, 1000); });
  // Both plays go to the same voice, so the second takes the place of the first while that one is
  // still waiting for its samples.
  audio.play(music, replaced, false, 1);
  audio.play(music, shortClip, false, 1);
  replaced->pcm();
  // Updating on each poll gives the replaced clip repeated chances to start, had it been kept
  // waiting.
  EXPECT_TRUE(eventually([&] {
    audio.update();
    return !audio.isPlaying(music);
  })) << "the short clip played and ended; the replaced one never started";
}

TEST(MixerAudio, ManyOneShotsAndManyVoicesDoNotExhaustTheMixer) {
  EnvOverride driver("SDL_AUDIODRIVER", "dummy");
  MixerAudio audio;
  ASSERT_TRUE(audio.hasDevice());
  // Half a second long, so that the sounds started below overlap instead of ending one by one.
  ClipRef blip = constantClip("blip", 44100, 1, 0.5, 1000);
  std::vector<int> voices;
  for (int i = 0; i < 40; ++i) voices.push_back(audio.createVoice());
  for (int v : voices) audio.play(v, blip, true, 0.2f);
  for (int i = 0; i < 300; ++i) audio.playOneShot(blip, 0.3f);
  for (int v : voices) EXPECT_TRUE(audio.isPlaying(v)) << "one-shots never take a voice's channel";
  // Clips made on the fly and dropped by the game are let go of.
  for (int i = 0; i < 100; ++i) audio.playOneShot(constantClip("tmp", 8000, 1, 0.01, 5), 1);
}

TEST(MixerAudio, BadClipsAreRefusedWithoutCrashing) {
  EnvOverride driver("SDL_AUDIODRIVER", "dummy");
  MixerAudio audio;
  ASSERT_TRUE(audio.hasDevice());
  // Each bad clip is a good one with a single field spoilt, so nothing else can be the reason it
  // is refused.
  auto surround = std::make_shared<AudioClip>(*constantClip("surround", 44100, 1, 0.1, 1));
  surround->channels = 6;
  auto noRate = std::make_shared<AudioClip>(*constantClip("norate", 44100, 1, 0.1, 1));
  noRate->sampleRate = 0;
  int v = audio.createVoice();
  // Six channels, a rate of zero, no samples and a null clip, each tried on a voice and as a
  // one-shot. Looping is asked for, so a clip that got through would still be playing at the
  // check.
  for (ClipRef bad : {ClipRef(surround), ClipRef(noRate), constantClip("empty", 44100, 1, 0, 0), ClipRef()}) {
    audio.play(v, bad, true, 1);
    EXPECT_FALSE(audio.isPlaying(v));
    audio.playOneShot(bad, 1);
  }
  // Numbers that createVoice did not hand out here, negative and too large; getting through these
  // calls is the whole check.
  audio.play(-1, constantClip("ok", 44100, 1, 0.1, 1), true, 1);
  audio.stop(12345);
  audio.setVolume(-3, 1);
  audio.destroyVoice(77);
}

// One run of sound, counted in frames, that is, in left and right pairs.
struct Block {
  size_t frames = 0;
  int16_t level = 0;  ///< the most common left-channel value in the block
  bool channelsAgree = true;
};

// Splits a stereo 16-bit recording into runs of sound separated by silence.
std::vector<Block> soundBlocks(const std::vector<int16_t>& samples) {
  std::vector<Block> blocks;
  std::vector<int16_t> levels;
  bool inside = false;
  // Takes the middle of the sorted left values, so a few odd samples at the edges of a sound do
  // not shift the level: 10, 5000, 5000 gives 5000. It needs an open block with at least one
  // level, which holds because it is called only when inside is true.
  auto close = [&] {
    std::sort(levels.begin(), levels.end());
    blocks.back().level = levels[levels.size() / 2];
    levels.clear();
  };
  // Steps by left and right pairs; an odd sample at the end of the recording is left out.
  for (size_t i = 0; i + 1 < samples.size(); i += 2) {
    bool sound = samples[i] != 0 || samples[i + 1] != 0;
    if (sound && !inside) blocks.emplace_back();
    // Has to come before inside is updated, as it looks at the state of the previous frame.
    if (!sound && inside) close();
    inside = sound;
    if (!sound) continue;
    blocks.back().frames++;
    levels.push_back(samples[i]);
    if (samples[i] != samples[i + 1]) blocks.back().channelsAgree = false;
  }
  // A recording can end in the middle of a sound, with no silence to close the last block.
  if (inside) close();
  return blocks;
}

TEST(MixerAudio, ConvertsClipsToTheDeviceAndAppliesVolumes) {
  // The process id keeps test runs going on at the same time out of each other's recording.
  std::string file = testing::TempDir() + "/pairu_mixer_out_" + std::to_string(getpid()) + ".raw";
  std::remove(file.c_str());
  {
    // The inner scope ends the MixerAudio before the file is read, so the recording is finished by
    // then.
    EnvOverride driver("SDL_AUDIODRIVER", "disk");
    EnvOverride out("SDL_DISKAUDIOFILE", file);
    MixerAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    // Mono at half the device rate: it must come out on both channels, at full length.
    ClipRef tone = constantClip("tone", 22050, 1, 0.2, 10000);
    int v = audio.createVoice();
    audio.play(v, tone, false, 0.5f);
    ASSERT_TRUE(eventually([&] { return !audio.isPlaying(v); }));
    // Leaves silence in the recording between the two plays; without it soundBlocks would see one
    // long block.
    std::this_thread::sleep_for(100ms);
    audio.setMasterVolume(0.5f);
    audio.play(v, tone, false, 0.5f);
    ASSERT_TRUE(eventually([&] { return !audio.isPlaying(v); }));
    std::this_thread::sleep_for(100ms);
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<int16_t> samples;
  int16_t s;
  while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
  std::vector<Block> blocks = soundBlocks(samples);
  ASSERT_EQ(blocks.size(), 2u);
  for (const Block& b : blocks) {
    // 0.2 s is 4410 frames at the clip's 22050 Hz and 8820 at the device's 44100 Hz; 5 percent
    // allows 441 either way.
    EXPECT_NEAR(double(b.frames), 0.2 * 44100, 0.2 * 44100 * 0.05);
    EXPECT_TRUE(b.channelsAgree);
  }
  // 10000 * 0.5 is 5000, and the master volume halves that again to 2500. The margin of 100 leaves
  // room for rounding in the conversion.
  EXPECT_NEAR(blocks[0].level, 5000, 100) << "voice volume 0.5";
  EXPECT_NEAR(blocks[1].level, 2500, 100) << "and master volume 0.5 on top";
  std::remove(file.c_str());
}

TEST(MixerAudio, WithoutADeviceItStaysSilentButKeepsTime) {
  // SDL has no driver of this name, so opening the device fails.
  EnvOverride driver("SDL_AUDIODRIVER", "no-such-driver");
  ErrorLog errors;
  MixerAudio audio;
  EXPECT_FALSE(audio.hasDevice());
  EXPECT_EQ(errors.lines().size(), 1u) << "one line says sound is off";

  // With no device to use up the samples, the end can come only from the length: 1323 samples at
  // 44100 Hz are 0.03 s.
  ClipRef shortClip = constantClip("short", 44100, 1, 0.03, 1000);
  int once = audio.createVoice(), loop = audio.createVoice();
  audio.play(once, shortClip, false, 1);
  audio.play(loop, shortClip, true, 1);
  EXPECT_TRUE(audio.isPlaying(once));
  EXPECT_TRUE(eventually([&] { return !audio.isPlaying(once); })) << "ends when the clip would have";
  EXPECT_TRUE(audio.isPlaying(loop));
  audio.stop(loop);
  EXPECT_FALSE(audio.isPlaying(loop));
  audio.play(loop, constantClip("empty", 44100, 1, 0, 0), true, 1);
  EXPECT_FALSE(audio.isPlaying(loop)) << "nothing to loop";

  // The remaining calls run without a device too, and the count of error lines must still be the
  // one from the start.
  audio.playOneShot(shortClip, 1);
  audio.setVolume(once, 0.5f);
  audio.setMasterVolume(0.2f);
  audio.destroyVoice(once);
  EXPECT_FALSE(audio.isPlaying(once));
  EXPECT_EQ(errors.lines().size(), 1u) << "silence is not an error on every call";
}

}  // namespace
