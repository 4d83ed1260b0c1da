#include "screens/fps_display.h"

#include <cmath>
#include <cstdio>

#include "platform/object.h"

namespace PairuGame {

std::string FPSDisplay::format(float delta) {
  double ms = std::round(double(delta) * 1000.0 * 10.0) / 10.0;
  // Before the first tick the average is still 0, and a rate of 1 / 0 means nothing.
  double fps = delta > 0 ? std::round(1.0 / double(delta)) : 0.0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", ms, fps);
  return buf;
}

void FPSDisplay::onStart() { fpstxt = object().getComponent<engine::Label>(); }

void FPSDisplay::fixedTick(float dt) { deltaTime += (dt - deltaTime) * 0.1f; }

void FPSDisplay::onGui() {
  if (auto* label = fpstxt.get()) label->text = format(deltaTime);
}

}  // namespace PairuGame
