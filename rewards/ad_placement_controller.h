#pragma once
// The one place where the game talks to its two advertising services: the ad network's
// banner, interstitial and rewarded video, and the video-ad network's two placements as
// fallbacks. Made by the first scene that holds it, it then survives every scene load; a
// copy that a later scene brings removes itself.
//
// The networks may report from any thread. Their events reach the handlers below only
// through the main-loop queue, so every handler runs on the main loop.
#include <optional>
#include <string>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/routine.h"
#include "platform/services.h"

namespace PairuGame {

class VideoRewardController;

class AdPlacementController : public engine::Component {
 public:
  /// The video-ad network's placements.
  static constexpr const char* kInterstitialVideo = "interstitialVideo";
  static constexpr const char* kRewardedVideo = "rewardedVideo";

  // Identifiers, from the build's configuration.
  std::string Android_ID;  ///< the ad network's application identifier, passed at initialisation
  std::string IOS_ID;      ///< the application identifier on iOS; kept for that build, unread here
  std::string Banner_ID;
  std::string Interstitial_ID;
  std::string VideoReward_ID;

  // The ad network's current objects (it holds one of each kind): whether each was made.
  bool bannerView = false;
  bool interstitial = false;
  bool rewardedAd = false;

  /// The surviving controller; set when it starts.
  static inline engine::Ref<AdPlacementController> instance;

  void InitAds();
  engine::AdRequest CreateAdRequest() const;
  void RequestBanner();
  void RequestInterstitial();
  void CreateAndLoadRewardedAd();
  /// The same as CreateAndLoadRewardedAd; runs a second after an earned reward.
  void LoadVideoReward();
  void ShowBanner();
  void HideBanner();
  /// Shows the interstitial, or falls back to the video-ad network's interstitial video.
  void ShowInterstitial();
  /// Loads the current interstitial again, with a new request.
  void LoadInterstitial();
  /// Shows the rewarded video, or falls back to the video-ad network's rewarded video.
  void ShowRewardedAd();
  void ShowInterstitialVideo();
  void ShowVideoAd();
  /// Button handler: the video-ad network's rewarded video.
  void ShowVideo();

  // The ad network's events.
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleUserEarnedReward(double amount, const std::string& type);
  void HandleRewardedAdClosed();
  // The video-ad network's results.
  void HandleShowResultInter(engine::ShowResult result);
  void HandleShowResultVideo(engine::ShowResult result);

  /// The amount as the reward line writes it: the shortest text that reads back the same.
  static std::string amountText(double amount);

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  enum class Via { AdNetwork, VideoAdNetwork };
  /// A rewarded video on screen: whom it pays, and whether it paid. One shown video pays at
  /// most once, into the reward controller of the scene that asked for it.
  struct RewardedShow {
    Via via;
    engine::Ref<VideoRewardController> requester;
    bool paid = false;
  };

  engine::Routine DelayLoadInterstitial();
  engine::Routine DelayShowVideoInter();
  engine::AdNetwork* network() const;
  engine::VideoAdNetwork* videoNetwork() const;
  void listen();
  void openRewardedShow(Via via);
  void payReward(Via via);
  void endRewardedShow(Via via);

  bool duplicate_ = false;
  std::optional<RewardedShow> rewardedShow_;
};

}  // namespace PairuGame
