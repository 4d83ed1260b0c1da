#pragma once
// Marks a part of a canvas as world content: the camera shows it through its world view
// (turned and zoomed with the world) rather than as screen-space UI. Objects outside any
// canvas are world content without it.
#include "platform/component.h"

namespace engine {

class WorldContent : public Component {
 public:
  static constexpr int kBuiltinKind = 4;
  int builtinKind() const override { return kBuiltinKind; }
};

}  // namespace engine
