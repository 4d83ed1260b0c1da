#pragma once
// Places the active children of its object in a grid of equal cells, rows filled left to
// right from the upper-left corner, while it is enabled. When it is disabled the children keep
// where they are.
#include "platform/component.h"
#include "platform/math.h"

namespace engine {

class GridLayout : public Component {
 public:
  static constexpr int kBuiltinKind = 2;
  int builtinKind() const override { return kBuiltinKind; }
  enum class Alignment { UpperLeft, MiddleCenter };
  Vec2 cellSize{100, 100};
  int constraintCount = 1;  ///< cells per row
  Vec2 spacing{0, 0};
  Alignment childAlignment = Alignment::MiddleCenter;
};

}  // namespace engine
