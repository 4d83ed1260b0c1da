#pragma once
// Keyboard focus over the buttons of the panel (or face) that is open: Tab and the arrows
// move it in reading order, Enter presses it. The focused button wears a glowing ring. A
// player who has not touched the keyboard never sees the ring.
#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace PairuGame {

class KeyFocus : public engine::Component {
 public:
  /// Gives the focus to the buttons under `root` (null: none), with `defaultButton` (a
  /// button's object name, or empty for the first) taking it first. The same layer again
  /// keeps the focus where it is.
  void useLayer(engine::Object* root, const std::string& defaultButton = "");
  /// Moves the focus `step` buttons on (negative: back), wrapping round; the first move only
  /// shows the ring on the default button.
  void move(int step);
  /// Presses the focused button, or the default one when the ring is not up yet; false when
  /// there is none.
  bool press();
  /// Presses the layer's button named `name`; false when it has none that can be pressed.
  bool pressNamed(const std::string& name);
  /// Takes the ring off (the arrows went back to the board).
  void clear();
  engine::Button* focused() const { return focused_.get(); }
  /// The live, interactable buttons under the layer, in reading order: top to bottom, then
  /// left to right.
  std::vector<engine::Button*> buttons() const;

 protected:
  void frame(float dt) override;

 private:
  void focus(engine::Button* button);
  engine::Button* defaultOf(const std::vector<engine::Button*>& list) const;
  engine::Ref<engine::Object> root_;
  std::string default_;
  engine::Ref<engine::Button> focused_;
  engine::Ref<engine::Object> ring_;
  bool shown_ = false;  ///< the player uses the keyboard: a new layer shows its default at once
};

}  // namespace PairuGame
