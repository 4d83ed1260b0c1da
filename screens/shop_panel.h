#pragma once
// The pause panel's shop face: the survey offer (nine hints and nine swaps for a completed
// survey) and two rewarded videos for one more hint or swap, with the way back to the
// pause face.
#include <string>

#include "game/play_context.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace PairuGame {

class PauseMenu;
class VideoRewardController;

/// Builds the shop face into the pause panel's `box` (hidden, as the panel opens on its
/// pause face) and hands it to `pause`. `surveyApiKey` is the survey service's key; the video
/// buttons call `rewards`.
engine::Object& buildShopFace(engine::Engine& e, engine::Object& box, PauseMenu& pause,
                              const std::string& surveyApiKey, const PlayContext& play,
                              VideoRewardController& rewards);

}  // namespace PairuGame
