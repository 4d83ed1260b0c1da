/*
 * Shares one window between the game and the test ads. Drawing and hit-testing both use the sizes
 * stored by the last fit, so that call comes first and again on every resize; before it the sizes
 * are zero and any tap at y >= 0 goes to the ads.
 */
#include "tools/window_ads.h"

#include <vector>

#include "platform/keys.h"
#include "platform/sdl/test_ad_overlay.h"

namespace PairuGame {

using engine::sdl::TestAdOverlay;

void WindowAds::fit(engine::Device& device, int width, int height) {
  width_ = width;
  height_ = height;
  strip_ = TestAdOverlay::stripHeight(width, height);
  device.pixelWidth = width;
  // An 800-pixel window with a 50-pixel strip leaves 750; the floor of 1 keeps the height positive
  // when the strip fills the window.
  device.pixelHeight = height > strip_ ? height - strip_ : 1;
}

engine::sdl::WindowEvents WindowAds::filter(const engine::sdl::WindowEvents& events) {
  engine::sdl::WindowEvents game = events;
  // Taps go before the screen is read, so keys are judged by the state the taps leave.
  std::erase_if(game.taps, [this](const engine::sdl::Tap& t) { return tap(t.release); });
  const engine::TestAdScreen screen = display_.screen();
  if (TestAdOverlay::coversGame(screen)) {
    for (const auto& key : events.keys) {
      if (!engine::isBackKey(key.key) || key.repeat) continue;
      // The back key leaves the survey without an answer, as the survey service takes it.
      if (screen.surveyShown)
        display_.act(engine::TestAdAction::RejectSurvey);
      else
        backKey();
    }
    game.keys.clear();
  }
  return game;
}

bool WindowAds::tap(engine::Vec2 pixel) {
  const engine::TestAdScreen screen = display_.screen();
  if (auto action = TestAdOverlay::tap(screen, pixel, width_, height_, strip_)) {
    display_.act(*action);
    return true;
  }
  // Taps that hit no ad button are still swallowed over a covered game or on the strip.
  return TestAdOverlay::coversGame(screen) || pixel.y >= float(height_ - strip_);
}

bool WindowAds::backKey() {
  const engine::TestAdScreen screen = display_.screen();
  if (screen.fullScreen.kind == engine::TestAdKind::None) return false;
  // A full-screen ad eats the back key; it closes the ad when the close button is offered.
  if (screen.fullScreen.closable) display_.act(engine::TestAdAction::CloseFullScreen);
  return true;
}

void WindowAds::draw(engine::DrawList& list) const {
  TestAdOverlay::append(display_.screen(), width_, height_, strip_, list);
}

}  // namespace PairuGame
