// The window's test ads: the banner's strip, what a tap on them does, and the TEST AD mark
// on everything they draw.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/test_ad_overlay.h"

namespace {

using engine::TestAdAction;
using engine::TestAdKind;
using engine::TestAdScreen;
using engine::TestFullScreenAd;
using engine::sdl::TestAdOverlay;

// Checks the test ads' geometry, taps and drawing without opening a window. A TestAdScreen says
// what is showing; layout turns the window size and strip height into rectangles, and tap is
// probed at their centres. append then adds the ads to a draw list, whose commands are searched
// for the mark and held against the window's edges.
constexpr int kW = 540, kH = 960;

engine::Vec2 centre(const engine::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// One text command containing TEST in capitals is enough; the search is case-sensitive.
bool marked(const engine::DrawList& list) {
  for (const auto& c : list.cmds)
    if (c.kind == engine::DrawKind::Text && c.text.find("TEST") != std::string::npos) return true;
  return false;
}

TEST(TestAdOverlay, TheStripIsAPhonesBannerUprightOrOnItsSide) {
  // Upright, the strip scales with the window: twice 540 x 960 gives twice 75. On its side the
  // same 1080 and 1920 give 96, not 150.
  EXPECT_EQ(TestAdOverlay::stripHeight(540, 960), 75);
  EXPECT_EQ(TestAdOverlay::stripHeight(1080, 1920), 150);
  EXPECT_EQ(TestAdOverlay::stripHeight(1920, 1080), 96);
}

TEST(TestAdOverlay, TapsReachTheBannerTheCloseButtonAndTheSurveysAnswers) {
  const int strip = TestAdOverlay::stripHeight(kW, kH);
  // layout gets the same size and strip as the tap calls; with other values the centres would miss
  // the rectangles that tap tests.
  const auto l = TestAdOverlay::layout(kW, kH, strip);
  TestAdScreen banner;
  banner.bannerShown = true;
  EXPECT_EQ(TestAdOverlay::tap(banner, centre(l.strip), kW, kH, strip), TestAdAction::TapBanner);
  // The point 270, 480 is the window's middle, outside the strip, so the tap yields no action.
  EXPECT_FALSE(TestAdOverlay::tap(banner, {kW / 2.f, kH / 2.f}, kW, kH, strip));
  EXPECT_FALSE(TestAdOverlay::coversGame(banner));
  EXPECT_FALSE(TestAdOverlay::tap(TestAdScreen{}, centre(l.strip), kW, kH, strip)) << "no banner shown";

  TestAdScreen video;
  video.fullScreen = TestFullScreenAd::at(TestAdKind::Rewarded, 6, 1, false);
  EXPECT_TRUE(TestAdOverlay::coversGame(video));
  EXPECT_EQ(TestAdOverlay::tap(video, centre(l.close), kW, kH, strip), TestAdAction::CloseFullScreen);
  EXPECT_FALSE(TestAdOverlay::tap(video, centre(l.strip), kW, kH, strip)) << "the banner is under the ad";

  TestAdScreen interstitial;
  // At 1 of 5 the close button does nothing, at 5 of 5 it closes. The rewarded ad above could
  // already be closed at 1 of 6.
  interstitial.fullScreen = TestFullScreenAd::at(TestAdKind::Interstitial, 5, 1, false);
  EXPECT_FALSE(TestAdOverlay::tap(interstitial, centre(l.close), kW, kH, strip)) << "not closable yet";
  interstitial.fullScreen = TestFullScreenAd::at(TestAdKind::Interstitial, 5, 5, false);
  EXPECT_EQ(TestAdOverlay::tap(interstitial, centre(l.close), kW, kH, strip), TestAdAction::CloseFullScreen);

  TestAdScreen survey;
  survey.surveyShown = true;
  EXPECT_EQ(TestAdOverlay::tap(survey, centre(l.complete), kW, kH, strip), TestAdAction::CompleteSurvey);
  EXPECT_EQ(TestAdOverlay::tap(survey, centre(l.reject), kW, kH, strip), TestAdAction::RejectSurvey);
  // If the two answers overlapped here, one tap could count as both.
  EXPECT_FALSE(l.complete.contains(centre(l.reject)));
}

TEST(TestAdOverlay, EverythingItDrawsIsMarkedAsATestAdAndCoversTheWindow) {
  const int strip = TestAdOverlay::stripHeight(kW, kH);
  TestAdScreen banner, video, survey;
  banner.bannerShown = true;
  video.fullScreen = TestFullScreenAd::at(TestAdKind::RewardedVideo, 6, 7, true);
  survey.surveyShown = true;
  for (const TestAdScreen* s : {&banner, &video, &survey}) {
    engine::DrawList list;
    list.width = kW;
    // The list starts at the height without the strip, 960 - 75 = 885, and append has to raise it
    // to the full 960.
    list.height = kH - strip;
    TestAdOverlay::append(*s, kW, kH, strip, list);
    EXPECT_TRUE(marked(list));
    EXPECT_EQ(list.height, kH);
    // The right and bottom edges get half a pixel for rounding; the left and top edges get none.
    for (const auto& c : list.cmds)
      EXPECT_TRUE(c.rect.x >= 0 && c.rect.y >= 0 && c.rect.x + c.rect.w <= kW + 0.5f &&
                  c.rect.y + c.rect.h <= kH + 0.5f)
          << c.text;
  }
}

}  // namespace
