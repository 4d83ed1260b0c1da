#pragma once
// The back key on the home screen steps back the way the player came: it closes the reset
// question or the card of keys, or leaves a sub-panel for the main face. It does nothing while a
// scene loads.
#include <array>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace PairuGame {

class HomeBackKey : public engine::Component {
 public:
  /// The main face, then the sub-panels that lead back to it.
  std::array<engine::Ref<engine::Object>, 3> faces;
  engine::Ref<engine::Object> resetConfirm;
  /// The card of keys, an overlay as the reset question is (empty without a keyboard).
  engine::Ref<engine::Object> keysCard;
  engine::Ref<engine::Object> loading;

 protected:
  bool onKey(const engine::KeyPress& key) override;
};

}  // namespace PairuGame
