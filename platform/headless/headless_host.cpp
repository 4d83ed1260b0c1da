/*
 * Owns the parts an engine needs to run without a window, joins them together, and redraws or
 * resizes on request.
 */
#include "platform/headless/headless_host.h"

#include <utility>

namespace engine {

HeadlessHost::HeadlessHost(std::unique_ptr<KvStore> store) : store_(std::move(store)) {
  if (!store_) store_ = makeMemoryStore();
  engine_ = std::make_unique<Engine>(device_, audio_, *store_);
  services_.attach(*engine_);
}

const DrawList& HeadlessHost::draw() {
  engine_->render(draw_);
  return draw_;
}

void HeadlessHost::setScreen(int width, int height) {
  device_.screenWidth = width;
  device_.screenHeight = height;
  // A square screen counts as portrait, since only a greater width gives landscape.
  device_.orientation = width > height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

}  // namespace engine
