#pragma once
// The UI passes the engine runs over the scene: layout (canvases, anchored rectangles, grid
// layouts), taps on buttons, and drawing into a draw list.
#include "platform/draw_list.h"
#include "platform/math.h"

namespace engine {

class Engine;
class Object;

/// Lays out every UI tree of the scene for `mapping` (see Engine::layout, which knows when).
void layoutUi(Engine& engine, const struct ScreenMapping& mapping);
bool tapUi(Engine& engine, Vec2 screenPixel, float minTargetPixels = 0);
void renderScene(Engine& engine, DrawList& out);
/// Where the camera shows the world point `p`, as a point of the unturned world: the place to
/// put screen-space UI (a floating score) that must stand over world content.
Vec2 shownPoint(Engine& engine, Vec2 p);

/// World to screen pixels (y down) through the scene's camera, and back. The scene is laid
/// out for the screen size; `fit` scales it into the window's pixels, centred.
struct ScreenMapping {
  float pixelsPerUnit = 1;  ///< window pixels per world unit
  Vec2 cameraCenter;
  int width = 0, height = 0;              ///< the window's pixels
  int layoutWidth = 0, layoutHeight = 0;  ///< the screen the scene is laid out for
  float fit = 1;                          ///< window pixels per screen pixel
  Vec2 toScreen(Vec3 world) const;
  Vec2 toWorld(Vec2 pixel) const;
  bool operator==(const ScreenMapping&) const = default;
};
ScreenMapping screenMapping(Engine& engine);

}  // namespace engine
