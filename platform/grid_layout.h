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
  Vec2 cellSize() const { return cellSize_; }
  /// Cells per row.
  int constraintCount() const { return constraintCount_; }
  Vec2 spacing() const { return spacing_; }
  Alignment childAlignment() const { return childAlignment_; }
  void setCellSize(Vec2 v) { change(cellSize_, v); }
  void setConstraintCount(int n) { change(constraintCount_, n); }
  void setSpacing(Vec2 v) { change(spacing_, v); }
  void setChildAlignment(Alignment a) { change(childAlignment_, a); }

 private:
  /// A changed setting means the UI must be laid out again.
  template <class T>
  void change(T& field, T v) {
    if (field == v) return;
    field = v;
    layoutChanged();
  }
  Vec2 cellSize_{100, 100};
  int constraintCount_ = 1;
  Vec2 spacing_{0, 0};
  Alignment childAlignment_ = Alignment::MiddleCenter;
};

}  // namespace engine
