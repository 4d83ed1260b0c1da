#pragma once
// Where the keys of a scene go: to the topmost open panel (Tab and the arrows move the focus
// over its buttons, Enter or Space presses, the back key presses its way out, if it has one),
// or, with no panel open, to the scene's own keys. While the loading overlay is up no key
// acts.
#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/keys.h"
#include "platform/object.h"
#include "screens/key_focus.h"

namespace PairuGame {

class PanelKeys : public engine::Component {
 public:
  struct Entry {
    engine::Ref<engine::Object> layer;  ///< takes the keys while it is active in the hierarchy
    std::string enter;                  ///< the button Enter presses before one is focused ("": the first)
    std::string back;                   ///< the button the back key presses ("": the key passes on)
    bool pauseKey = false;              ///< P presses `back` too (the pause panel's resume)
  };
  std::vector<Entry> entries;  ///< topmost first
  engine::Ref<engine::Object> blocker;
  engine::Ref<KeyFocus> focus;
  /// With no entry open: the buttons Tab moves over, and the scene's own keys.
  engine::Ref<engine::Object> baseLayer;
  std::function<bool(const engine::KeyPress&)> otherwise;

  /// The entry that takes the keys now; null when none is open.
  const Entry* open() const;

 protected:
  bool onKey(const engine::KeyPress& key) override;
  void frame(float dt) override;

 private:
  void followLayer();
  bool panelKey(const Entry& entry, const engine::KeyPress& key);
};

}  // namespace PairuGame
