#pragma once
// A picture (or a plain coloured rectangle when it has no sprite) filling its rectangle.
#include <string>

#include "platform/component.h"
#include "platform/draw_list.h"
#include "platform/math.h"

namespace engine {

class Image : public Component {
 public:
  static constexpr int kBuiltinKind = 6;
  int builtinKind() const override { return kBuiltinKind; }
  std::string sprite;  ///< name in the sprite registry; empty draws a filled rectangle
  Color color = Color::white();
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  /// Takes taps (and so blocks them from what lies below).
  bool raycastTarget = true;
};

}  // namespace engine
