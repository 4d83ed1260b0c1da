#pragma once
// Where the next frame differs from the last one drawn, for a renderer whose target keeps its
// pixels from frame to frame (the software renderer's surface): it then draws only that part
// again. Every command has a reach, the box of pixels it can touch; the damage is a few
// boxes round the reach of every command that is new, gone or changed. Commands that cannot be
// drawn cut by a clip with the very pixels they give whole (light, turned pictures, cut
// pictures drawn with triangles) widen the damage until it holds them whole. Plain code on
// draw lists, with no SDL in it.
#include <functional>
#include <optional>
#include <vector>

#include "platform/draw_list.h"

namespace engine::sdl {

/// A box of whole pixels, [x0, x1) x [y0, y1).
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long area() const { return empty() ? 0 : long(x1 - x0) * long(y1 - y0); }
  bool overlaps(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool contains(const PixelBox& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
  /// The smallest box holding both (an empty box adds nothing).
  PixelBox joined(const PixelBox& o) const;
  bool operator==(const PixelBox&) const = default;
};

/// What the renderer knows of one command beyond the list: how far it reaches (text runs
/// beyond its rectangle by what its lines measure) and whether it is drawn whole or may be cut.
struct CommandShape {
  PixelBox reach;
  bool cutExactly = true;  ///< drawn cut by a clip, the pixels inside are those of a whole draw
  float lineReach = 0;     ///< a line's: how far from its path it draws
};

/// The reach of a command that is not text, with a pixel to spare for rounding; and whether
/// it may be cut (light and turned pictures may not).
CommandShape shapeOf(const DrawCmd& cmd);
/// The shape of a line drawn no farther than `lineReach` from its path.
CommandShape lineShape(const DrawCmd& cmd, float lineReach);

/// The parts of a frame to draw again: a few boxes. Two may overlap where joining them would
/// draw more (each is drawn whole, and drawing a part twice gives the same pixels), but none
/// cuts the reach of a command held whole.
class Damage {
 public:
  Damage(int width, int height, size_t most = 8);
  /// Adds `b`, cut to the frame; boxes that come to overlap become one when that adds nothing
  /// to draw, and beyond `most` the two nearest do.
  void add(PixelBox b);
  /// Grows the damage to hold all of `reach` in one box, with every box reaching into it, when
  /// any of it is damaged; true when it grew.
  bool holdWhole(const PixelBox& reach);
  const std::vector<PixelBox>& boxes() const { return boxes_; }
  long area() const;

 private:
  void settle();
  int width_, height_;
  size_t most_;
  std::vector<PixelBox> boxes_;
};

/// What to draw again to turn `before` into `after`; nothing when the whole frame must be
/// drawn (another size or clear colour, or most of the frame changed), no boxes when nothing
/// changed. `shape(list, i)` tells each command's shape; `alsoChanged(i)` marks a command of
/// `after` that looks the same as before but draws differently now.
std::optional<Damage> damageBetween(const DrawList& before, const DrawList& after,
                                    const std::function<CommandShape(const DrawList&, size_t)>& shape,
                                    const std::function<bool(size_t)>& alsoChanged);

}  // namespace engine::sdl
