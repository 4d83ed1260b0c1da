#pragma once
// The test ads in the game's window: the strip at the foot of the window that the game's
// layout leaves free for the banner, the full-screen ads and the survey drawn over the game,
// and the player's taps and back key on them.
#include "platform/device.h"
#include "platform/draw_list.h"
#include "platform/math.h"
#include "platform/sdl/window_events.h"
#include "platform/test_ad_screen.h"

namespace PairuGame {

class WindowAds {
 public:
  explicit WindowAds(engine::TestAdDisplay& display) : display_(display) {}

  /// The window is `width` x `height` pixels: the game draws in all of it but the strip.
  void fit(engine::Device& device, int width, int height);
  /// What of `events` is the game's: the test ads take the taps on them, and every key while
  /// a full-screen ad or the survey covers the game (the back key closes an ad that may be
  /// closed).
  engine::sdl::WindowEvents filter(const engine::sdl::WindowEvents& events);
  /// A tap at a window pixel; true when the test ads took it (the game does not see it).
  bool tap(engine::Vec2 pixel);
  /// The back key; true when a full-screen ad took it (closing it if it may be closed).
  bool backKey();
  /// Appends the test ads to the game's frame, which then covers the whole window.
  void draw(engine::DrawList& list) const;
  int strip() const { return strip_; }

 private:
  engine::TestAdDisplay& display_;
  int width_ = 0, height_ = 0, strip_ = 0;
};

}  // namespace PairuGame
