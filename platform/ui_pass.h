#pragma once
// The UI passes the engine runs over the scene: layout (canvases, anchored rectangles, grid
// layouts), taps on buttons, and drawing into a draw list.
#include "platform/draw_list.h"
#include "platform/math.h"

namespace engine {

class Engine;
class Object;

void layoutUi(Engine& engine);
bool tapUi(Engine& engine, Vec2 screenPixel);
void renderScene(Engine& engine, DrawList& out);

/// World to screen pixels (y down) through the scene's camera, and back.
struct ScreenMapping {
  float pixelsPerUnit = 1;
  Vec2 cameraCenter;
  int width = 0, height = 0;
  Vec2 toScreen(Vec3 world) const;
  Vec2 toWorld(Vec2 pixel) const;
};
ScreenMapping screenMapping(Engine& engine);

}  // namespace engine
