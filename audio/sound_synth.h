#pragma once
// The game's sounds, made by its own code: no audio files ship with it. Everything is
// deterministic, so a headless run records the same clips every time.
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio_clip.h"

namespace PairuGame {

/// The effect names the sound manager and the reward grants ask for, in a fixed order.
std::span<const std::string_view> effectClipNames();

/// One clip per name of effectClipNames(): short, faded in and out, below full scale. The
/// clips are shared by every scene's sound manager; the samples of each are made when it
/// first sounds.
std::vector<engine::ClipRef> makeEffectClips();

/// The music tracks ("music_meadow", "music_breeze"): whole bars long, so they loop without
/// a seam. Shared like the effects; a track's samples are made on a worker thread when it
/// is first played, so no scene waits for them.
std::vector<engine::ClipRef> makeMusicTracks();

/// The same clips made afresh on every call (for checks and measurements).
std::vector<engine::ClipRef> renderEffectClips();
std::vector<engine::ClipRef> renderMusicTracks();

/// The first clip named exactly `name`, or null.
engine::ClipRef findClip(std::span<const engine::ClipRef> clips, std::string_view name);

}  // namespace PairuGame
