#pragma once
// How the window shows the test ads: a strip at the foot of the window that the game's
// layout leaves free, with the banner in it when one is shown; full-screen interstitials and
// rewarded videos with their countdown, a close button and the moment the reward is earned;
// the survey screen with its two answers. Everything is marked TEST AD. It draws with plain
// rectangles and text, over the game's own drawing, and says which of its parts a tap hit.
#include <optional>

#include "platform/draw_list.h"
#include "platform/math.h"
#include "platform/test_ad_screen.h"

namespace engine::sdl {

class TestAdOverlay {
 public:
  /// Height in pixels of the banner strip for a drawing area of `width` x `height`: a phone's
  /// banner, 50 points tall upright and 32 on its side, where the short side is 360 points.
  static int stripHeight(int width, int height);

  /// Where everything goes in a drawing area of `width` x `height` with a strip of `strip`.
  struct Layout {
    Rect strip;     ///< the foot of the area, kept for the banner
    Rect close;     ///< a full-screen ad's close button
    Rect complete;  ///< the survey's two answers
    Rect reject;
    float unit = 1;  ///< pixels per point of the full-screen ads and the survey
  };
  static Layout layout(int width, int height, int strip);

  /// Appends the test ads of `screen` to `list`, whose game part lies above the strip, and
  /// makes the list cover the whole area.
  static void append(const TestAdScreen& screen, int width, int height, int strip, DrawList& list);
  /// What a tap at `pixel` does, if it lands on the test ads.
  static std::optional<TestAdAction> tap(const TestAdScreen& screen, Vec2 pixel, int width, int height,
                                         int strip);
  /// The game takes no taps while a full-screen ad or the survey covers it.
  static bool coversGame(const TestAdScreen& screen);
};

}  // namespace engine::sdl
