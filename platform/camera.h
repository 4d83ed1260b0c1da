#pragma once
// An orthographic camera: the screen shows 2 × orthographicSize world units from bottom to top,
// centred on the camera's object, and shows the world content through its world view.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/world_view.h"

namespace engine {

class Camera : public Component {
 public:
  static constexpr int kBuiltinKind = 3;
  int builtinKind() const override { return kBuiltinKind; }
  float orthographicSize = 5;
  Color backgroundColor = Color::rgb(30, 30, 46);
  /// How the world content is shown (turned, zoomed); screen-space UI is not affected.
  WorldView worldView;
};

}  // namespace engine
