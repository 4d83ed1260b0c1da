#pragma once
// The outside services the game talks to, as small interfaces, so that no game code
// depends on a vendor SDK. The desktop build and the tests bring their own implementations.
//
// Threads: an implementation may call a listener or a callback on any thread, at any time
// after the call that started the work. Game state is main-thread only, so a listener does
// nothing but post to the MainQueue; the work itself runs at the next drain.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class AdGender { Unknown, Male, Female };

/// Whether the ads must be treated as directed at children; Unspecified leaves it to the
/// network's defaults.
enum class ChildDirected { Unspecified, Yes, No };

struct AdBirthday {
  int year = 0;
  int month = 0;  ///< 1 to 12
  int day = 0;    ///< 1 to 31
};

/// What the game says about the ad it asks for.
struct AdRequest {
  std::vector<std::string> testDevices;  ///< devices that get test ads only
  std::vector<std::string> keywords;
  AdGender gender = AdGender::Unknown;
  std::optional<AdBirthday> birthday;
  ChildDirected childDirected = ChildDirected::Unspecified;
  std::map<std::string, std::string> extras;  ///< network-specific, passed through unread
};

/// The ad network's three kinds of ad.
enum class AdKind { Banner, Interstitial, Rewarded };

/// The ad network's events, one call each. Any thread (see above); empty by default.
class AdNetworkListener {
 public:
  virtual ~AdNetworkListener() = default;

  virtual void onBannerLoaded() {}
  virtual void onBannerFailedToLoad(const std::string& /*message*/) {}
  virtual void onBannerOpened() {}
  virtual void onBannerClosed() {}
  virtual void onBannerLeftApplication() {}

  virtual void onInterstitialLoaded() {}
  virtual void onInterstitialFailedToLoad(const std::string& /*message*/) {}
  virtual void onInterstitialOpened() {}
  virtual void onInterstitialClosed() {}
  virtual void onInterstitialLeftApplication() {}

  virtual void onRewardedLoaded() {}
  virtual void onRewardedFailedToLoad(const std::string& /*message*/) {}
  virtual void onRewardedOpening() {}
  virtual void onRewardedFailedToShow(const std::string& /*message*/) {}
  /// The player watched enough to earn `amount` of `type`.
  virtual void onRewardedEarnedReward(double /*amount*/, const std::string& /*type*/) {}
  virtual void onRewardedClosed() {}
};

/// Tells `listener` how a load of a `kind` ad ended: loaded, or failed with "No fill".
void reportLoad(AdNetworkListener& listener, AdKind kind, bool filled);

/// Banners, interstitials and rewarded ads. One of each kind at a time; a create replaces
/// the previous one of its kind. Results arrive only as listener events.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  /// The network owns its listener, so that no event can reach one that is gone. A null
  /// listener stops the events; once it returns, no call of the old listener is under way.
  virtual void setListener(std::unique_ptr<AdNetworkListener> listener) = 0;
  /// On iOS the application is paused while a full-screen ad is displayed; other platforms
  /// keep it running whatever is asked.
  virtual void setPauseAppDuringFullScreenAds(bool pause) = 0;
  virtual void initialize(const std::string& appId) = 0;

  /// A banner docked at the bottom of the screen, sized to fit its width.
  virtual void createBanner(const std::string& unitId) = 0;
  virtual void loadBanner(const AdRequest& request) = 0;
  virtual void showBanner() = 0;
  virtual void hideBanner() = 0;
  virtual void destroyBanner() = 0;

  virtual void createInterstitial(const std::string& unitId) = 0;
  virtual void loadInterstitial(const AdRequest& request) = 0;
  virtual bool isInterstitialLoaded() const = 0;
  virtual void showInterstitial() = 0;
  virtual void destroyInterstitial() = 0;

  virtual void createRewarded(const std::string& unitId) = 0;
  virtual void loadRewarded(const AdRequest& request) = 0;
  virtual bool isRewardedLoaded() const = 0;
  virtual void showRewarded() = 0;
};

/// How a video ad ended for the player.
enum class ShowResult { Failed, Skipped, Finished };

/// The video-ad network: named placements, each shown whole or not at all.
class VideoAdNetwork {
 public:
  using ShowCallback = std::function<void(ShowResult)>;
  virtual ~VideoAdNetwork() = default;

  virtual bool isReady(const std::string& placement) const = 0;
  /// Shows the placement; `done` is called exactly once, also when it cannot be shown.
  virtual void show(const std::string& placement, ShowCallback done) = 0;
};

enum class SurveyPosition { TopLeft, BottomLeft, TopRight, BottomRight, MiddleLeft, MiddleRight };

struct SurveyParams {
  bool offerwallMode = false;  ///< a wall of surveys rather than a single one
  int indicatorPadding = 0;    ///< pixels between the indicator and the screen edge
  bool releaseMode = false;    ///< live surveys; false gives the service's test surveys
  bool rewardMode = false;     ///< the player is rewarded for a completed survey
  SurveyPosition position = SurveyPosition::BottomRight;  ///< where the indicator sits
  std::string requestUuid;  ///< identifies this player's requests to the service
};

/// The survey service. Its state is polled by the game, once a frame at most.
class SurveyService {
 public:
  virtual ~SurveyService() = default;

  /// Forgets the outcome of the last survey, before a new one is offered.
  virtual void resetStatus() = 0;
  virtual void initialize(const std::string& apiKey, const SurveyParams& params) = 0;
  virtual void show() = 0;
  virtual bool isCompleted() const = 0;
  virtual bool isRejected() const = 0;
  /// A survey is available to show.
  virtual bool isPresent() const = 0;
  /// Hands over the back key; true when an open survey took it (and closed).
  virtual bool onBackKey() = 0;
};

/// The services the running game talks to; any of them may be missing (null), and the game
/// then goes on without it. Their owner keeps them alive for as long as the engine runs.
struct Services {
  AdNetwork* adNetwork = nullptr;
  VideoAdNetwork* videoAdNetwork = nullptr;
  SurveyService* survey = nullptr;
};

}  // namespace engine
