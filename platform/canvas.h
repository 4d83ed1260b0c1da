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
  Vec2 referenceResolution{1080, 1920};
  /// 0 matches the reference width, 1 the height; in between blends them (logarithmically).
  float matchWidthOrHeight = 0.5f;
  /// Window pixels per UI unit, as the last layout found it.
  float scaleFactor() const { return scaleFactor_; }

 private:
  friend struct UiLayout;
  float scaleFactor_ = 1;
};

}  // namespace engine
