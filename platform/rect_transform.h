#pragma once
// An anchored rectangle of the UI. Its anchors are fractions of the parent's rectangle; its
// pivot is the point of its own rectangle that the object's position stands for. The object's
// position is the truth: the anchored position is read from it, and when the parent's
// rectangle changes the object moves with its anchors.
#include "platform/component.h"
#include "platform/math.h"

namespace engine {

struct UiLayout;
class Engine;
void layoutUi(Engine&);

class RectTransform : public Component {
 public:
  static constexpr int kBuiltinKind = 0;
  int builtinKind() const override { return kBuiltinKind; }
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  /// Anchors and size in one call.
  void set(Vec2 anchorMinV, Vec2 anchorMaxV, Vec2 anchored, Vec2 size);
  /// Fills the parent, inset by `margin` on every side.
  void stretch(float margin = 0);

  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);
  /// Width and height in local units.
  Vec2 size() const { return placed_ ? size_ : sizeDelta; }
  /// This rectangle in the object's own space (lower-left corner relative to the pivot).
  Rect rect() const {
    Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
  }
  /// True while a grid layout places this rectangle.
  bool driven() const { return driven_; }

 private:
  friend struct UiLayout;
  friend void layoutUi(Engine&);
  Vec2 anchorReference() const;
  Vec2 size_{100, 100};
  Vec2 lastReference_;
  Vec2 pendingAnchored_;
  bool placed_ = false;
  bool driven_ = false;
};

}  // namespace engine
