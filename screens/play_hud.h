#pragma once
// The play scene's HUD, built for the screen's shape: level, score and best score, the star
// bar, the clock, the hint and swap buttons with their stocks, the pause button, the combo
// meter and the extra-time offer.
#include "platform/engine.h"
#include "platform/object.h"

namespace PairuGame {

class GUI_UI;
class MenuManager;
class VideoRewardController;
struct PlayContext;

/// Builds the HUD under `canvas`; its buttons call `menu`, `rewards` and the HUD itself, and
/// its parts work for the driver in `play`.
GUI_UI& buildHud(engine::Engine& e, engine::Object& canvas, MenuManager& menu, VideoRewardController& rewards,
                 const PlayContext& play, bool landscape);

}  // namespace PairuGame
