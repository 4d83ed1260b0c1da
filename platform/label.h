#pragma once
// A text label drawn in its rectangle.
#include <string>

#include "platform/component.h"
#include "platform/draw_list.h"
#include "platform/math.h"

namespace engine {

class Label : public Component {
 public:
  static constexpr int kBuiltinKind = 7;
  int builtinKind() const override { return kBuiltinKind; }
  std::string text;
  float fontSize = 48;  ///< UI units, the height of a line
  Color color = Color::white();
  TextAlign align = TextAlign::Center;
  /// Breaks lines between words so that the text keeps within the rectangle's width.
  bool wordWrap = false;
  /// Draws the text smaller, down to `minFontSize`, when it would not fit the rectangle.
  bool shrinkToFit = false;
  float minFontSize = 20;  ///< UI units
  /// A rim of `outlineColor` round every glyph, `outlineWidth` UI units thick (0: none), so
  /// text stays readable over busy pictures.
  Color outlineColor = Color::black();
  float outlineWidth = 0;
  bool raycastTarget = false;
};

}  // namespace engine
