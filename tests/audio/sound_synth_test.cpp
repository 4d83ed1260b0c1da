// The game's own sounds: every clip the game asks for exists, is short, sounds, stays below
// full scale, starts and ends without a click, and comes out the same on every run (the
// accents too).
#include "audio/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "audio/accent_synth.h"

namespace {

using namespace PairuGame;

float peakOf(const engine::AudioClip& clip) {
  int peak = 0;
  for (int16_t s : clip.pcm()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return static_cast<float>(peak) / 32767.f;
}

float rmsOf(const engine::AudioClip& clip) {
  double sum = 0;
  for (int16_t s : clip.pcm()) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(clip.pcm().size())) / 32767.0);
}

float seamOf(const engine::AudioClip& clip) {
  return std::abs(clip.pcm().front() - clip.pcm().back()) / 32767.f;
}

TEST(SoundSynthTest, EveryEffectTheGameAsksForIsThereOnceUnderItsName) {
  const auto clips = makeEffectClips();
  std::set<std::string> names;
  for (const auto& clip : clips) {
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(names.insert(clip->name).second) << clip->name << " twice";
  }
  for (const char* wanted : {"correct", "pick", "wrong", "winning", "swap", "timerOut", "gameover", "unlock",
                             "soundClick", "soundReward"}) {
    const auto clip = findClip(clips, wanted);
    ASSERT_NE(clip, nullptr) << wanted;
    EXPECT_EQ(clip->name, wanted);
  }
  EXPECT_EQ(names.size(), effectClipNames().size());
  EXPECT_EQ(findClip(clips, "Correct"), nullptr);
  EXPECT_EQ(findClip({}, "pick"), nullptr);
}

TEST(SoundSynthTest, EffectsAreShortAudibleBelowFullScaleAndSilentAtBothEnds) {
  for (const auto& clip : makeEffectClips()) {
    SCOPED_TRACE(clip->name);
    EXPECT_EQ(clip->sampleRate, 44100);
    EXPECT_GE(clip->lengthSeconds(), 0.05);
    EXPECT_LE(clip->lengthSeconds(), 1.5);
    EXPECT_LE(peakOf(*clip), 0.9f);
    EXPECT_GE(peakOf(*clip), 0.3f);
    EXPECT_GE(rmsOf(*clip), 0.01f);
    // An effect that starts or stops on a non-zero sample clicks.
    EXPECT_LE(std::abs(clip->pcm().front()) / 32767.f, 0.01f);
    EXPECT_LE(std::abs(clip->pcm().back()) / 32767.f, 0.01f);
  }
}

TEST(SoundSynthTest, TheTickLoopsAtLeastTwiceASecondWithoutASeam) {
  const auto tick = findClip(makeEffectClips(), "timerOut");
  ASSERT_NE(tick, nullptr);
  EXPECT_LE(tick->lengthSeconds(), 1.0);
  EXPECT_LE(seamOf(*tick), 0.01f);
}

TEST(SoundSynthTest, MusicTracksAreLoopsOfEightToSixteenSecondsWithoutASeam) {
  const auto tracks = makeMusicTracks();
  ASSERT_GE(tracks.size(), 2u);
  std::set<std::string> names;
  for (const auto& track : tracks) {
    SCOPED_TRACE(track->name);
    EXPECT_TRUE(names.insert(track->name).second);
    EXPECT_EQ(track->name.rfind("music_", 0), 0u);
    EXPECT_GE(track->lengthSeconds(), 8.0);
    EXPECT_LE(track->lengthSeconds(), 16.0);
    EXPECT_LE(peakOf(*track), 0.9f);
    EXPECT_GE(rmsOf(*track), 0.05f);
    // The jump from the last sample back to the first is no bigger than an ordinary step
    // of the music: the loop point cannot be heard.
    int largestStep = 0;
    for (size_t i = 1; i < track->pcm().size(); ++i)
      largestStep = std::max(largestStep, std::abs(track->pcm()[i] - track->pcm()[i - 1]));
    EXPECT_LE(seamOf(*track), 0.02f);
    EXPECT_LE(std::abs(track->pcm().front() - track->pcm().back()), largestStep);
  }
  EXPECT_NE(findClip(tracks, "music_meadow"), nullptr);
  EXPECT_NE(findClip(tracks, "music_breeze"), nullptr);
}

TEST(SoundSynthTest, EveryRunMakesTheSameSamplesAndScenesShareOneSet) {
  const auto first = renderEffectClips();
  const auto again = renderEffectClips();
  ASSERT_EQ(first.size(), again.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i]->name, again[i]->name);
    EXPECT_EQ(first[i]->pcm(), again[i]->pcm()) << first[i]->name;
    EXPECT_EQ(findClip(makeEffectClips(), first[i]->name)->pcm(), first[i]->pcm()) << first[i]->name;
  }
  // The accents too, made when first sounded, in the order of their names.
  const auto accents = renderAccentClips();
  ASSERT_EQ(accents.size(), accentClipNames().size());
  for (size_t i = 0; i < accents.size(); ++i) {
    EXPECT_EQ(accents[i]->name, accentClipNames()[i]);
    EXPECT_FALSE(accents[i]->pcm().empty()) << accents[i]->name;
    EXPECT_EQ(makeAccentClips()[i]->pcm(), accents[i]->pcm()) << accents[i]->name;
  }
  const auto tracks = renderMusicTracks();
  const auto shared = makeMusicTracks();
  ASSERT_EQ(tracks.size(), shared.size());
  for (size_t i = 0; i < tracks.size(); ++i) EXPECT_EQ(tracks[i]->pcm(), shared[i]->pcm()) << tracks[i]->name;
  EXPECT_EQ(makeMusicTracks().front(), shared.front());  // the same clip object, not a copy
}

}  // namespace
