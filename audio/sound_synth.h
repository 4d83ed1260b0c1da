#pragma once
// The game's sounds, made by its own code when it starts: no audio files ship with it.
// Everything is deterministic, so a headless run records the same clips every time.
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio_clip.h"

namespace PairuGame {

/// The effect names the sound manager and the reward grants ask for, in a fixed order.
std::span<const std::string_view> effectClipNames();

/// One clip per name of effectClipNames(): short, faded in and out, below full scale. Made on
/// the first call and shared afterwards: every scene's sound manager asks for them.
std::vector<engine::ClipRef> makeEffectClips();

/// The music tracks ("music_meadow", "music_breeze"): whole bars long, so they loop without
/// a seam. Made on the first call and shared afterwards.
std::vector<engine::ClipRef> makeMusicTracks();

/// The same clips made afresh on every call (for checks and measurements).
std::vector<engine::ClipRef> renderEffectClips();
std::vector<engine::ClipRef> renderMusicTracks();

/// The first clip named exactly `name`, or null.
engine::ClipRef findClip(std::span<const engine::ClipRef> clips, std::string_view name);

}  // namespace PairuGame
