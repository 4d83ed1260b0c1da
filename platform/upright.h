#pragma once
// A piece of world content that a turned world view moves and zooms as a whole but does not
// turn: its object and everything under it keep the screen's way up (a tile's picture stays
// upright and its corner marks stay in their corners).
#include "platform/component.h"

namespace engine {

class Upright : public Component {
 public:
  static constexpr int kBuiltinKind = 5;
  int builtinKind() const override { return kBuiltinKind; }
};

}  // namespace engine
