#pragma once
// An anchored rectangle of the UI. Its anchors are fractions of the parent's rectangle; its
// pivot is the point of its own rectangle that the object's position stands for. The object's
// position is the truth: the anchored position is read from it, and when the parent's
// rectangle changes the object moves with its anchors. The settings are changed through
// setters, so that the engine lays the UI out again only after something changed.
#include "platform/component.h"
#include "platform/math.h"

namespace engine {

struct UiLayout;
struct ScreenMapping;
class Engine;
void layoutUi(Engine&, const ScreenMapping&);

class RectTransform : public Component {
 public:
  static constexpr int kBuiltinKind = 0;
  int builtinKind() const override { return kBuiltinKind; }
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  /// The size beyond what the anchors give (the size itself when both anchors are one point).
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setAnchorMin(Vec2 v);
  void setAnchorMax(Vec2 v);
  void setPivot(Vec2 v);
  void setSizeDelta(Vec2 v);

  /// Anchors and size in one call.
  void set(Vec2 anchorMinV, Vec2 anchorMaxV, Vec2 anchored, Vec2 size);
  /// Fills the parent, inset by `margin` on every side.
  void stretch(float margin = 0);

  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);
  /// Width and height in local units.
  Vec2 size() const { return placed_ ? size_ : sizeDelta_; }
  /// This rectangle in the object's own space (lower-left corner relative to the pivot).
  Rect rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
  }
  /// True while a grid layout places this rectangle.
  bool driven() const { return driven_; }

 private:
  friend struct UiLayout;
  friend void layoutUi(Engine&, const ScreenMapping&);
  Vec2 anchorReference() const;
  /// Sets `field` to `v`; a change means the UI must be laid out again.
  void change(Vec2& field, Vec2 v);
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Vec2 size_{100, 100};
  Vec2 lastReference_;
  Vec2 pendingAnchored_;
  bool placed_ = false;
  bool driven_ = false;
};

}  // namespace engine
