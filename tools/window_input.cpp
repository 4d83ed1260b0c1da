#include "tools/window_input.h"

#include "platform/engine.h"
#include "platform/sdl/window_events.h"

namespace PairuGame {

void deliverWindowEvents(engine::Engine& engine, const engine::sdl::WindowEvents& events) {
  // Away first: a key pressed in the poll that brought the window back acts on the game as
  // it stands then.
  if (events.away) engine.setApplicationPaused(*events.away);
  for (const auto& key : events.keys) engine.keyPress(key);
  const float touchTarget = engine.device().dpToPixels(kTouchTargetDp);
  for (const auto& tap : events.taps) engine.tap(tap.release, tap.touch ? touchTarget : 0);
}

}  // namespace PairuGame
