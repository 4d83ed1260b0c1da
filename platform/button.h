#pragma once
// A button: a tap on a graphic of its object (or of a child) calls `onClick` while it is
// interactable.
#include <functional>

#include "platform/component.h"

namespace engine {

class Button : public Component {
 public:
  bool interactable = true;
  std::function<void()> onClick;
  /// Calls the handler as a tap would; false when not interactable or not live.
  bool click() {
    if (!interactable || !isLive() || !onClick) return false;
    auto handler = onClick;  // the handler may replace the button's own
    handler();
    return true;
  }
};

}  // namespace engine
