#pragma once
// A text label drawn in its rectangle.
#include <string>

#include "platform/component.h"
#include "platform/draw_list.h"
#include "platform/math.h"

namespace engine {

class Label : public Component {
 public:
  std::string text;
  float fontSize = 48;  ///< UI units, the height of a line
  Color color = Color::white();
  TextAlign align = TextAlign::Center;
  bool raycastTarget = false;
};

}  // namespace engine
