#pragma once
// The desktop's video-ad network: each placement gets ready after a short wait (or not, and
// tries again), plays full screen until the player closes it, and reports the result from the
// service's worker thread.
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>

#include "platform/service_worker.h"
#include "platform/services.h"
#include "platform/test_ad_settings.h"
#include "platform/test_ad_stage.h"

namespace engine {

class SimulatedVideoAdNetwork : public VideoAdNetwork {
 public:
  SimulatedVideoAdNetwork(ServiceWorker& worker, TestAdStage& stage, const TestAdSettings& settings,
                          std::function<double()> chance);

  bool isReady(const std::string& placement) const override;
  void show(const std::string& placement, ShowCallback done) override;

  // ---- the window's side
  /// Starts getting every placement ready.
  void start();
  bool owns(uint64_t show) const;
  /// The player closed the video `show`: finished when watched to the end, else skipped.
  void closeFullScreen(uint64_t show);

 private:
  void prepare(const std::string& placement, double seconds);
  void fail(ShowCallback done, double seconds);

  ServiceWorker& worker_;
  TestAdStage& stage_;
  const TestAdSettings settings_;
  std::function<double()> chance_;

  mutable std::mutex mutex_;
  std::set<std::string> ready_;
  uint64_t show_ = 0;
  bool rewarded_ = false;
  ShowCallback done_;
};

}  // namespace engine
