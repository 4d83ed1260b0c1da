#pragma once
// What the window saw, handed to the engine the way the game loop does it: keys and gamepad
// buttons, taps (a finger's reaching the nearest button within a touch target), and the
// application going away or coming back.
namespace engine {
class Engine;
namespace sdl {
struct WindowEvents;
}
}  // namespace engine

namespace PairuGame {

/// The smallest touch target, in density-independent pixels (Android's guideline).
inline constexpr float kTouchTargetDp = 48;

void deliverWindowEvents(engine::Engine& engine, const engine::sdl::WindowEvents& events);

}  // namespace PairuGame
