#pragma once
// The play scene's HUD and panels with their controller. Build them after the board, so the
// panels draw over it and take the taps meant for them.
#include <string>

#include "game/play_context.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace PairuGame {

/// Builds the HUD, every in-game panel, the loading overlay and the panel controller under
/// `canvas`, laid out for the screen's shape at the time of the call. The panel groups
/// "PopUp1" (level-end panels) and "PopUp2" (start, pause and video offers) are the ones the
/// board's aspect rule moves. `surveyApiKey` is the survey service's key for the shop.
void buildPlayPanels(engine::Engine& engine, engine::Object& canvas, const PlayContext& play,
                     const std::string& surveyApiKey = {});

}  // namespace PairuGame
