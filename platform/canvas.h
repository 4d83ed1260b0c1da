#pragma once
// The root of a UI tree. It scales a reference resolution to the screen and places the UI in
// front of the camera, so UI units turn into world units by the canvas's scale.
#include "platform/component.h"
#include "platform/math.h"

namespace engine {

struct UiLayout;

class Canvas : public Component {
 public:
  static constexpr int kBuiltinKind = 1;
  int builtinKind() const override { return kBuiltinKind; }
  Vec2 referenceResolution() const { return referenceResolution_; }
  void setReferenceResolution(Vec2 v) {
    if (v == referenceResolution_) return;
    referenceResolution_ = v;
    layoutChanged();
  }
  /// 0 matches the reference width, 1 the height; in between blends them (logarithmically).
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void setMatchWidthOrHeight(float v) {
    if (v == matchWidthOrHeight_) return;
    matchWidthOrHeight_ = v;
    layoutChanged();
  }
  /// Window pixels per UI unit, as the last layout found it.
  float scaleFactor() const { return scaleFactor_; }

 private:
  friend struct UiLayout;
  float scaleFactor_ = 1;
  Vec2 referenceResolution_{1080, 1920};
  float matchWidthOrHeight_ = 0.5f;
};

}  // namespace engine
