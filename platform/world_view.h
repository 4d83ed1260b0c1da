#pragma once
// How the camera shows the world: turned by quarter turns and zoomed about a pivot, then
// moved, for the picture and for taps only. No world coordinate changes, so whatever the
// game computes from positions (cells, paths, distances) reads the same in every view.
#include "platform/math.h"

namespace engine {

struct WorldView {
  Vec2 pivot;            ///< world point the view turns and zooms about
  Vec2 centre;           ///< world point at which the pivot is shown
  float zoom = 1;        ///< shown size per world size
  int quarterTurns = 0;  ///< counter-clockwise on screen

  bool identity() const { return quarterTurns % 4 == 0 && zoom == 1 && pivot == centre; }
  /// Degrees the view turns by, counter-clockwise.
  float degrees() const;
  /// Where the world point `p` is shown (a world point of the unturned picture).
  Vec2 show(Vec2 p) const;
  /// The world point shown at `shown`.
  Vec2 unshow(Vec2 shown) const;
  /// A world direction as it appears on screen, and back (zoom left out).
  Vec2 turn(Vec2 direction) const;
  Vec2 unturn(Vec2 shownDirection) const;

  bool operator==(const WorldView&) const = default;
};

}  // namespace engine
