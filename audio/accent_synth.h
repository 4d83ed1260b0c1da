#pragma once
// The accents: short sounds that dress a moment up (an explosion's blast, a star lighting on
// the level-complete panel, a combo call-out, the count of the score) on top of the game's
// own effects. Made by the game's code like every other sound.
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio_clip.h"

namespace PairuGame {

/// The accent names, in a fixed order: "blast", "star1", "star2", "star3", "count",
/// "confetti", "combo1", "combo2", "combo3", "fireworks", "panel".
std::span<const std::string_view> accentClipNames();

/// One clip per name of accentClipNames(), shared by every caller; the samples of each are
/// made when it first sounds.
std::vector<engine::ClipRef> makeAccentClips();

/// The same clips made afresh (for checks and measurements).
std::vector<engine::ClipRef> renderAccentClips();

}  // namespace PairuGame
