#pragma once
// The keys of a level: over an open panel Tab, the arrows and Enter work its buttons and
// the back key leaves it where it has a way out; with no panel open the arrows move the
// board's cursor, Enter or Space picks the tile under it (or presses the HUD button Tab
// focused), Esc, the back key or P pause, H asks for a hint and S for a swap.
namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace PairuGame {

class GUI_UI;
class MenuManager;
class PauseMenu;
struct PlayContext;

/// Adds the key handling (and the board's cursor) to `holder`, for the panels `menu`,
/// `hud` and `pause` were built with and the driver and board of `play`.
void addPlayKeys(engine::Engine& engine, engine::Object& holder, MenuManager& menu, GUI_UI& hud,
                 PauseMenu& pause, const PlayContext& play);

}  // namespace PairuGame
