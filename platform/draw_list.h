#pragma once
// What one rendered frame asks the backend to draw, in screen pixels (y down, origin top-left),
// back to front. The headless backend keeps it for inspection; the SDL backend draws it.
#include <string>
#include <vector>

#include "platform/math.h"

namespace engine {

enum class DrawKind { Rect, Image, Text, Line };

/// How an image is cut by its fill amount.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

enum class TextAlign { Left, Center, Right };

struct DrawCmd {
  // Provided, so that a new command (emplace_back()) is made member by member: with a
  // defaulted constructor the whole command is zeroed first, each command of each frame.
  DrawCmd() {}
  DrawKind kind = DrawKind::Rect;
  Rect rect;           ///< Rect/Image/Text: target rectangle; x, y is the top-left corner, in pixels
  Color color;         ///< tint (Image, Text) or fill colour (Rect, Line)
  std::string sprite;  ///< Image: name of the sprite in the sprite registry
  FillMethod fill = FillMethod::None;  ///< Image: how the fill amount cuts it
  float fillAmount = 1;                ///< Image: 0..1 part shown
  float rotation = 0;   ///< Image/Rect: degrees, counter-clockwise on screen, about the rect's centre
  std::string text;     ///< Text: UTF-8, '\n' breaks lines
  float fontSize = 32;  ///< Text: pixel height of a line
  TextAlign align = TextAlign::Center;  ///< Text: horizontal placement in the rect
  bool wordWrap = false;                ///< Text: also break lines between words at the rect's width
  bool shrinkToFit = false;             ///< Text: a smaller size, down to minFontSize, so it fits the rect
  float minFontSize = 8;                ///< Text: pixels
  Color outlineColor;                   ///< Text: colour of the rim round the glyphs
  float outlineWidth = 0;               ///< Text: rim thickness in pixels (0: none)
  std::vector<Vec2> points;             ///< Line: polyline in pixels
  float width = 1;                      ///< Line: width in pixels
  std::string material;                 ///< Line: look ("" plain, "lightning" jagged glow, "glow" soft light)
  float phase = 0;                      ///< Line: animation time in seconds, for animated materials
  bool operator==(const DrawCmd&) const = default;
};

struct DrawList {
  int width = 0, height = 0;  ///< screen size in pixels
  Color clearColor = Color::black();
  std::vector<DrawCmd> cmds;
  void clear() { cmds.clear(); }
  /// The same frame: drawing one after the other changes no pixel.
  bool operator==(const DrawList&) const = default;
};

}  // namespace engine
