#pragma once
// The QA driver's ad network: every load completes on the next frame after it is asked
// for (loaded, or "No fill" when the script said so), and a full-screen ad stays up until
// the script ends it. Events go to the listener on the main thread, which hands them on
// through the main-loop queue as it would a real network's.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services.h"

namespace engine {

/// The engine's clock as the scripted services read it.
struct ScriptedClock {
  std::function<int64_t()> frame;   ///< the frame now running (or the last one run)
  std::function<double()> seconds;  ///< game time
};

class ScriptedAdNetwork : public AdNetwork {
 public:
  using Kind = AdKind;

  explicit ScriptedAdNetwork(ScriptedClock clock);

  void setListener(std::unique_ptr<AdNetworkListener> listener) override;
  void setPauseAppDuringFullScreenAds(bool pause) override { pauseAppDuringFullScreen_ = pause; }
  void initialize(const std::string& appId) override;
  void createBanner(const std::string& unitId) override;
  void loadBanner(const AdRequest& request) override;
  void showBanner() override;
  void hideBanner() override;
  void destroyBanner() override;
  void createInterstitial(const std::string& unitId) override;
  void loadInterstitial(const AdRequest& request) override;
  bool isInterstitialLoaded() const override;
  void showInterstitial() override;
  void destroyInterstitial() override;
  void createRewarded(const std::string& unitId) override;
  void loadRewarded(const AdRequest& request) override;
  bool isRewardedLoaded() const override;
  void showRewarded() override;

  // ---- the script's side
  /// From now on the loads of `kind` succeed (`fill`) or fail with "No fill".
  void setFill(Kind kind, bool fill) { fill_[index(kind)] = fill; }
  /// Completes the loads asked for in an earlier frame (run at the start of every drain).
  void completeDueLoads();
  /// Ends the full-screen ad now showing: "earned", "closed" or "failed" for the rewarded
  /// video, "closed" for the interstitial. Returns what is wrong, or "" when done.
  std::string endShowing(const std::string& result);
  /// Delivers the last rewarded-video event once more; false when there was none.
  bool repeatLastRewardedEvent();

  /// "none", "hidden" or "shown".
  std::string bannerState() const;
  const std::string& bannerUnit() const { return objects_[index(Kind::Banner)].unit; }
  /// "interstitial", "rewarded", or "" when no full-screen ad of this network is up.
  const std::string& showing() const { return showing_; }
  double shownAt() const { return shownAt_; }
  int inits() const { return inits_; }
  int requests(Kind kind) const { return requests_[index(kind)]; }
  bool pauseAppDuringFullScreen() const { return pauseAppDuringFullScreen_; }
  /// Something else (the video-ad network) has a full-screen ad up.
  std::function<bool()> otherAdShowing;

 private:
  using Event = std::function<void(AdNetworkListener&)>;
  struct AdObject {
    uint64_t id = 0;  ///< 0: none
    std::string unit;
    bool loaded = false;
    bool shown = false;  ///< banners only
  };
  struct PendingLoad {
    Kind kind;
    uint64_t object;
    int64_t askedInFrame;
  };
  static size_t index(Kind kind) { return static_cast<size_t>(kind); }
  AdObject& object(Kind kind) { return objects_[index(kind)]; }
  void create(Kind kind, const std::string& unitId);
  void load(Kind kind);
  void complete(const PendingLoad& load);
  void deliver(const Event& event);
  void deliverRewarded(Event event);
  void startShowing(const std::string& what);

  ScriptedClock clock_;
  std::unique_ptr<AdNetworkListener> listener_;
  std::array<AdObject, 3> objects_;
  std::array<bool, 3> fill_{true, true, true};
  std::array<int, 3> requests_{0, 0, 0};
  std::vector<PendingLoad> pending_;
  uint64_t nextObject_ = 1;
  int inits_ = 0;
  bool pauseAppDuringFullScreen_ = false;
  std::string showing_;
  double shownAt_ = 0;
  Event lastRewarded_;
};

}  // namespace engine
