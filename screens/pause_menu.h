#pragma once
// The pause panel's behaviour: it opens on its pause face, fits the hint and swap counters to
// squat screens, and switches between the pause face and the shop face.
#include <optional>
#include <string>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace PairuGame {

class PauseMenu : public engine::Component {
 public:
  engine::Ref<engine::Object> swapsObj, hintsObj, pauseMenu, shopMenu;

  /// Moves the two counters for the screen's aspect ratio.
  void SetData();
  void ShopButton();
  void BackButton();

  struct CounterRow {
    const char* label;
    float y;
  };
  /// The counters' row for a screen, or none when they stay where the scene put them.
  static std::optional<CounterRow> counterRowFor(int screenWidth, int screenHeight);

 protected:
  void onEnable() override;
};

}  // namespace PairuGame
