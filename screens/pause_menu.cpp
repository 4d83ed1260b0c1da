/*
 * Each time the panel is enabled, it places the two counters for the current screen and returns to
 * the pause face, whichever face was left showing. The shop and back buttons then swap the faces,
 * hiding the ad banner with the shop and asking for it again on return.
 */
#include "screens/pause_menu.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "rewards/ad_placement_controller.h"
#include "screens/menu_manager.h"

namespace PairuGame {

std::optional<PauseMenu::CounterRow> PauseMenu::counterRowFor(int screenWidth, int screenHeight) {
  // Divided in single precision, compared widened: the bounds end in 1 so that the common
  // ratios (1.6, 1.5, ...) fall inside a row rather than on its edge.
  const float ratio = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
  const double r = ratio;
  // Written as a negation so that a NaN ratio (0 by 0) is turned away too. A 1080 by 1920 screen
  // gives 1.778 and gets no row.
  if (!(r > 1.301) || r > 1.701) return std::nullopt;
  // Tested from the tallest down, so each line needs only its lower bound: 800 by 1280 gives 1.6,
  // fails here and takes the "10:16" row at -115.
  if (r > 1.601) return CounterRow{"3:5", -90};
  if (r > 1.501) return CounterRow{"10:16", -115};
  if (r > 1.401) return CounterRow{"2:3", -150};
  return CounterRow{"3:4", -220};
}

void PauseMenu::SetData() {
  const auto& device = engine().device();
  auto row = counterRowFor(device.screenWidth, device.screenHeight);
  if (!row) return;
  engine::Log::info(row->label);
  auto place = [](const engine::Ref<engine::Object>& obj, engine::Vec2 p) {
    if (auto* o = obj.get())
      if (auto* rt = o->getComponent<engine::RectTransform>()) rt->setAnchoredPosition(p);
  };
  place(swapsObj, {65, row->y});
  place(hintsObj, {165, row->y});
}

void PauseMenu::onEnable() {
  SetData();
  setShown(pauseMenu, true);
  setShown(shopMenu, false);
}

void PauseMenu::ShopButton() {
  setShown(pauseMenu, false);
  setShown(shopMenu, true);
  if (auto* ads = AdPlacementController::instance.get()) ads->HideBanner();
}

void PauseMenu::BackButton() {
  setShown(pauseMenu, true);
  setShown(shopMenu, false);
  if (auto* ads = AdPlacementController::instance.get()) ads->ShowBanner();
}

}  // namespace PairuGame
