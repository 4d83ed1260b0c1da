/*
 * Turns the state of the test ads into rectangle and text commands, and turns a tap on them into
 * an action. Nothing is kept between calls: each result follows from the screen state, the window
 * size and the strip height passed in. Drawing and tapping both take their button rectangles from
 * the same layout function, so a button is hit where it is seen as long as both get the same
 * sizes. Drawing goes from the banner up to the survey, and tapping asks in the reverse order, so
 * the topmost ad answers first.
 */
#include "platform/sdl/test_ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::sdl {

namespace {

// The test ads' own colours: an amber that no part of the game uses, on a near-black.
constexpr Color kAmber = Color::rgb(255, 193, 7);
constexpr Color kInk = Color::rgb(33, 33, 33);
constexpr Color kNight = Color::rgb(16, 19, 31);
constexpr Color kStrip = Color::rgb(24, 27, 40);
constexpr Color kRed = Color::rgb(211, 47, 47);
constexpr Color kGreen = Color::rgb(46, 160, 67);
constexpr Color kGrey = Color::rgb(120, 124, 136);
constexpr Color kWhite = Color::white();

void rect(DrawList& list, Rect r, Color c) {
  DrawCmd cmd;
  cmd.kind = DrawKind::Rect;
  cmd.rect = r;
  cmd.color = c;
  list.cmds.push_back(std::move(cmd));
}

// `size` is the largest size wanted: a string too long for `r` may shrink, with half of `size` as
// the minimum, so a 30-unit title goes no lower than 15.
void text(DrawList& list, Rect r, const std::string& s, float size, Color c,
          TextAlign align = TextAlign::Center) {
  DrawCmd cmd;
  cmd.kind = DrawKind::Text;
  cmd.rect = r;
  cmd.text = s;
  cmd.fontSize = size;
  cmd.color = c;
  cmd.align = align;
  cmd.shrinkToFit = true;
  cmd.minFontSize = size / 2;
  list.cmds.push_back(std::move(cmd));
}

/// The black-on-amber "TEST AD" tag every test ad carries.
void tag(DrawList& list, float x, float y, float u) {
  rect(list, {x, y, 64 * u, 20 * u}, kAmber);
  text(list, {x, y, 64 * u, 20 * u}, "TEST AD", 13 * u, kInk);
}

// The label follows the button's height up to a cap: the 36-unit close button gets 16.2 units,
// while the 44-unit survey buttons would get 19.8 and stop at 18.
void button(DrawList& list, Rect r, const std::string& label, Color fill, float u) {
  rect(list, r, fill);
  text(list, {r.x + 4 * u, r.y, r.w - 8 * u, r.h}, label, std::min(r.h * 0.45f, 18 * u), kWhite);
}

void drawBanner(const TestAdScreen& s, const TestAdOverlay::Layout& l, DrawList& list) {
  const Rect& b = l.strip;
  const float u = l.unit;
  rect(list, b, kStrip);
  // The strip's background is painted before this test, so the reserved space is filled even while
  // no banner is shown.
  if (!s.bannerShown) return;
  const float pad = std::max(2.f, 3 * u);
  const Rect inner{b.x + pad, b.y + pad, b.w - 2 * pad, b.h - 2 * pad};
  rect(list, inner, kAmber);
  const float tagW = std::min(inner.h * 1.6f, 90 * u);
  rect(list, {inner.x, inner.y, tagW, inner.h}, kInk);
  text(list, {inner.x, inner.y, tagW, inner.h}, "TEST\nAD", std::min(inner.h * 0.34f, 14 * u), kAmber);
  const Rect body{inner.x + tagW + 8 * u, inner.y, inner.w - tagW - 16 * u, inner.h};
  // The two lines share the body's height and their boxes overlap a little: in a body 44 high the
  // first spans 0 to 27.3 and the second starts at 24.2.
  text(list, {body.x, body.y, body.w, body.h * 0.62f}, "Test banner - ads appear here",
       std::min(inner.h * 0.36f, 17 * u), kInk, TextAlign::Left);
  text(list, {body.x, body.y + body.h * 0.55f, body.w, body.h * 0.4f}, "unit " + s.bannerUnit,
       std::min(inner.h * 0.24f, 11 * u), Color{kInk.r, kInk.g, kInk.b, 0.7f}, TextAlign::Left);
}

const char* titleOf(TestAdKind kind) {
  switch (kind) {
    case TestAdKind::Interstitial: return "Interstitial ad";
    case TestAdKind::Rewarded: return "Rewarded video";
    case TestAdKind::InterstitialVideo: return "Video ad";
    case TestAdKind::RewardedVideo: return "Rewarded video ad";
    case TestAdKind::None: break;
  }
  // Reached for None, which has no title; the empty string keeps the result usable as text.
  return "";
}

// The countdown: a big number over a bar that fills as the ad plays.
void drawCountdown(const TestFullScreenAd& ad, Rect area, float u, DrawList& list) {
  const double left = ad.secondsLeft();
  // Rounded up, so 4.2 seconds left reads 5, and 0 appears only once no time is left.
  const std::string number = std::to_string(static_cast<int>(std::ceil(left)));
  text(list, {area.x, area.y, area.w, 120 * u}, number, 110 * u, kWhite);
  const Rect bar{area.x + area.w * 0.15f, area.y + 140 * u, area.w * 0.7f, 8 * u};
  rect(list, bar, Color{1, 1, 1, 0.18f});
  // An ad without a positive length counts as finished, which also avoids dividing by zero. Time
  // past the end is capped so the bar can't outgrow its track; 3 seconds of 5 fill 60% of it.
  const float done = ad.seconds > 0 ? static_cast<float>(std::min(1.0, ad.elapsed / ad.seconds)) : 1.f;
  rect(list, {bar.x, bar.y, bar.w * done, bar.h}, kAmber);
  const char* hint =
      ad.rewarded() ? "Watch to the end to earn your reward" : "The ad can be closed when it ends";
  text(list, {area.x, bar.y + 24 * u, area.w, 24 * u}, hint, 16 * u, Color{1, 1, 1, 0.75f});
}

void drawEarned(Rect area, float u, DrawList& list) {
  const Rect card{area.x + area.w * 0.1f, area.y, area.w * 0.8f, 150 * u};
  rect(list, card, kGreen);
  text(list, {card.x + 12 * u, card.y + 18 * u, card.w - 24 * u, 60 * u}, "REWARD EARNED", 30 * u, kWhite);
  text(list, {card.x + 12 * u, card.y + 84 * u, card.w - 24 * u, 40 * u}, "Close the ad to play on", 17 * u,
       kWhite);
}

void drawFullScreen(const TestFullScreenAd& ad, const TestAdOverlay::Layout& l, int width, int height,
                    DrawList& list) {
  const float u = l.unit;
  // Has to come first: later commands are painted over earlier ones, and this one covers the whole
  // window.
  rect(list, {0, 0, float(width), float(height)}, kNight);
  // Amber corners frame the whole screen, so no one takes it for the game.
  const float t = 6 * u;
  rect(list, {0, 0, float(width), t}, kAmber);
  rect(list, {0, float(height) - t, float(width), t}, kAmber);
  tag(list, 16 * u, 22 * u, u);
  const Rect area{0, float(height) * 0.3f, float(width), float(height) * 0.4f};
  text(list, {0, area.y - 70 * u, float(width), 40 * u}, titleOf(ad.kind), 30 * u, kWhite);
  if (ad.rewarded() && ad.rewardEarned)
    drawEarned(area, u, list);
  else
    drawCountdown(ad, area, u, list);
  if (ad.closable) {
    // Grey while closing would forfeit the reward, red once nothing is lost by it.
    button(list, l.close, "CLOSE", ad.rewarded() && !ad.rewardEarned ? kGrey : kRed, u);
    if (ad.rewarded() && !ad.rewardEarned)
      text(list, {l.close.x - 80 * u, l.close.y + l.close.h + 4 * u, l.close.w + 80 * u, 18 * u},
           "closing now earns nothing", 12 * u, Color{1, 1, 1, 0.6f}, TextAlign::Right);
  } else {
    // Stands in the close button's rectangle and rounds as the big number does, so the two agree.
    // A tap here does nothing until the ad is closable.
    const std::string wait = "Close in " + std::to_string(static_cast<int>(std::ceil(ad.secondsLeft())));
    text(list, l.close, wait, 15 * u, Color{1, 1, 1, 0.7f});
  }
}

// The card's width and top are worked out here and again in layout(), which places the two
// buttons; change both together or the buttons drift off the card.
void drawSurvey(const TestAdOverlay::Layout& l, int width, int height, DrawList& list) {
  const float u = l.unit;
  rect(list, {0, 0, float(width), float(height)}, Color{kNight.r, kNight.g, kNight.b, 0.92f});
  const float cardW = std::min(float(width) - 32 * u, 340 * u);
  const Rect card{(float(width) - cardW) / 2, float(height) * 0.18f, cardW, 330 * u};
  rect(list, card, kWhite);
  rect(list, {card.x, card.y, card.w, 6 * u}, kAmber);
  tag(list, card.x + 12 * u, card.y + 16 * u, u);
  text(list, {card.x, card.y + 48 * u, card.w, 36 * u}, "Test survey", 26 * u, kInk);
  text(list, {card.x + 16 * u, card.y + 94 * u, card.w - 32 * u, 60 * u},
       "How much do you enjoy\nlinking tiles?", 17 * u, kInk);
  const char* answers[] = {"A lot", "Quite a bit", "Not much"};
  for (int k = 0; k < 3; ++k) {
    // Rows are 24 units high and 30 apart, so the third ends at 246, above the buttons at 262.
    // They are only drawn: tap() doesn't test them.
    const Rect r{card.x + 24 * u, card.y + (162 + 30 * k) * u, card.w - 48 * u, 24 * u};
    rect(list, {r.x, r.y + 6 * u, 12 * u, 12 * u}, kGrey);
    text(list, {r.x + 22 * u, r.y, r.w - 22 * u, r.h}, answers[k], 15 * u, kInk, TextAlign::Left);
  }
  button(list, l.complete, "COMPLETE SURVEY", kGreen, u);
  button(list, l.reject, "NO THANKS", kGrey, u);
}

}  // namespace

int TestAdOverlay::stripHeight(int width, int height) {
  // Uses the short side alone, unlike the unit in layout(). A 1080x1920 window gives 3 pixels a
  // point and a strip of 150; turned on its side it gets 32 points, or 96 pixels. The lower bound
  // of 1 keeps the unit positive for an empty window.
  const float u = float(std::max(1, std::min(width, height))) / 360.f;
  const float points = width > height ? 32.f : 50.f;
  return static_cast<int>(std::lround(points * u));
}

TestAdOverlay::Layout TestAdOverlay::layout(int width, int height, int strip) {
  Layout l;
  const float w = float(width), h = float(height);
  // A point is a 360th of the short side, but no more than a 640th of the height, so that the
  // full-screen ads and the survey also fit a window on its side.
  l.unit = std::max(0.5f, std::min(std::min(w, h) / 360.f, h / 640.f));
  const float u = l.unit;
  l.strip = {0, h - float(strip), w, float(strip)};
  l.close = {w - 116 * u, 16 * u, 100 * u, 36 * u};
  const float cardW = std::min(w - 32 * u, 340 * u);
  const float top = h * 0.18f;
  const float x = (w - cardW) / 2 + 24 * u, bw = cardW - 48 * u;
  l.complete = {x, top + 262 * u, bw * 0.58f, 44 * u};
  // The shares 0.58 and 0.38 leave 4% of the row as a gap between the buttons, starting at 0.58
  // and ending at 0.62.
  l.reject = {x + bw * 0.62f, top + 262 * u, bw * 0.38f, 44 * u};
  return l;
}

// Adds to the commands already in `list` and sets its size. A strip height of 0 leaves the banner
// out even when it is marked as shown.
void TestAdOverlay::append(const TestAdScreen& s, int width, int height, int strip, DrawList& list) {
  const Layout l = layout(width, height, strip);
  list.width = width;
  list.height = height;
  if (strip > 0) drawBanner(s, l, list);
  if (s.fullScreen.kind != TestAdKind::None) drawFullScreen(s.fullScreen, l, width, height, list);
  if (s.surveyShown) drawSurvey(l, width, height, list);
}

// An open survey or full-screen ad swallows taps that miss its buttons, so nothing beneath it
// reacts. An empty result therefore doesn't mean the game may have the tap; coversGame() tells
// that.
std::optional<TestAdAction> TestAdOverlay::tap(const TestAdScreen& s, Vec2 p, int width, int height,
                                               int strip) {
  const Layout l = layout(width, height, strip);
  if (s.surveyShown) {
    if (l.complete.contains(p)) return TestAdAction::CompleteSurvey;
    if (l.reject.contains(p)) return TestAdAction::RejectSurvey;
    return std::nullopt;
  }
  if (s.fullScreen.kind != TestAdKind::None) {
    if (s.fullScreen.closable && l.close.contains(p)) return TestAdAction::CloseFullScreen;
    return std::nullopt;
  }
  if (s.bannerShown && strip > 0 && l.strip.contains(p)) return TestAdAction::TapBanner;
  return std::nullopt;
}

// The banner doesn't count, since it takes only its own strip.
bool TestAdOverlay::coversGame(const TestAdScreen& s) {
  return s.surveyShown || s.fullScreen.kind != TestAdKind::None;
}

}  // namespace engine::sdl
