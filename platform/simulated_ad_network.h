#pragma once
// The desktop's ad network: test ads that load after a short wait (or do not fill), a
// banner at the foot of the window, and full-screen ads the player closes. Every event comes
// from the service's worker thread, as a real network's would.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/service_worker.h"
#include "platform/services.h"
#include "platform/test_ad_settings.h"
#include "platform/test_ad_stage.h"

namespace engine {

class SimulatedAdNetwork : public AdNetwork {
 public:
  /// `chance` gives a uniform number in [0, 1) on any thread. `worker` must stop before this dies.
  SimulatedAdNetwork(ServiceWorker& worker, TestAdStage& stage, const TestAdSettings& settings,
                     std::function<double()> chance);

  void setListener(std::unique_ptr<AdNetworkListener> listener) override;
  void setPauseAppDuringFullScreenAds(bool pause) override;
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

  // ---- the window's side
  /// The banner is loaded and asked to show; its ad unit.
  bool bannerShown(std::string* unit = nullptr) const;
  /// The showing `show` of the stage is one of ours.
  bool owns(uint64_t show) const;
  /// The player closed the full-screen ad `show`.
  void closeFullScreen(uint64_t show);
  /// The player tapped the banner: it opens and leaves the application, and is back a
  /// moment later.
  void tapBanner();
  int initializations() const;

 private:
  using Kind = AdKind;
  struct AdObject {
    uint64_t id = 0;  ///< 0: none
    std::string unit;
    bool loaded = false;
    bool shown = false;
  };
  using Event = std::function<void(AdNetworkListener&)>;
  static size_t index(Kind k) { return static_cast<size_t>(k); }
  void create(Kind kind, const std::string& unitId);
  void load(Kind kind);
  void complete(Kind kind, uint64_t id);
  void later(double seconds, Event event);
  void deliver(const Event& event);
  double latency() const;

  ServiceWorker& worker_;
  TestAdStage& stage_;
  const TestAdSettings settings_;
  std::function<double()> chance_;

  mutable std::mutex mutex_;
  std::array<AdObject, 3> objects_;
  uint64_t nextObject_ = 1;
  uint64_t interstitialShow_ = 0, rewardedShow_ = 0;
  int inits_ = 0;
  bool pauseAppDuringFullScreen_ = false;

  // Held while the listener is called, so that setListener waits for a call under way.
  std::mutex listenerMutex_;
  std::unique_ptr<AdNetworkListener> listener_;
};

}  // namespace engine
