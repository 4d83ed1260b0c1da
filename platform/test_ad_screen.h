#pragma once
// What the test ad services (the desktop's simulated ones, the QA driver's scripted ones)
// put on the screen, as plain data: the window draws it over the game and hands the
// player's taps on it back.
#include <string>

namespace engine {

enum class TestAdKind { None, Interstitial, Rewarded, InterstitialVideo, RewardedVideo };

/// The name of a full-screen ad kind as the ad side calls it ("rewarded", "rewardedVideo", ...).
const char* testAdKindName(TestAdKind kind);

struct TestFullScreenAd {
  TestAdKind kind = TestAdKind::None;
  double seconds = 0;         ///< length of its countdown
  double elapsed = 0;         ///< seconds it has been up
  bool rewardEarned = false;  ///< a rewarded kind reached its reward
  bool closable = false;      ///< the close button is offered

  /// Seconds left on the countdown, never below 0.
  double secondsLeft() const { return elapsed < seconds ? seconds - elapsed : 0; }
  /// A rewarded kind pays out only when watched to the end.
  bool rewarded() const { return kind == TestAdKind::Rewarded || kind == TestAdKind::RewardedVideo; }
  /// The usual rules of the test ads: a rewarded video may be closed at any time (and then
  /// pays nothing), an interstitial once its countdown has run.
  static TestFullScreenAd at(TestAdKind kind, double seconds, double elapsed, bool rewardEarned);
};

struct TestAdScreen {
  bool bannerShown = false;  ///< a loaded banner is shown
  std::string bannerUnit;    ///< the banner's ad unit, printed small on it
  TestFullScreenAd fullScreen;
  bool surveyShown = false;  ///< the survey screen is up
};

enum class TestAdAction { CloseFullScreen, TapBanner, CompleteSurvey, RejectSurvey };

/// A source of test ads that the window draws and the player acts on. Main thread only;
/// an implementation that works on other threads locks inside.
class TestAdDisplay {
 public:
  virtual ~TestAdDisplay() = default;
  virtual TestAdScreen screen() const = 0;
  virtual void act(TestAdAction action) = 0;
};

}  // namespace engine
