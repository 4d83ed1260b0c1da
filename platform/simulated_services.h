#pragma once
// The desktop's three test services together, on one worker thread: the ad network, the
// video-ad network and the survey service, and what they put on the screen for the window to
// draw. Every event comes from the worker thread; the game hands them to its main loop.
#include <memory>
#include <mutex>
#include <random>

#include "platform/service_worker.h"
#include "platform/services.h"
#include "platform/simulated_ad_network.h"
#include "platform/simulated_survey_service.h"
#include "platform/simulated_video_ad_network.h"
#include "platform/test_ad_screen.h"
#include "platform/test_ad_settings.h"
#include "platform/test_ad_stage.h"

namespace engine {

class SimulatedServices : public TestAdDisplay {
 public:
  explicit SimulatedServices(const TestAdSettings& settings);
  /// Stops the worker first: no event is delivered once this has begun.
  ~SimulatedServices() override;
  SimulatedServices(const SimulatedServices&) = delete;
  SimulatedServices& operator=(const SimulatedServices&) = delete;

  Services services() { return {&ads_, &videoAds_, &survey_}; }
  SimulatedAdNetwork& ads() { return ads_; }
  SimulatedVideoAdNetwork& videoAds() { return videoAds_; }
  SimulatedSurveyService& survey() { return survey_; }
  ServiceWorker& worker() { return *worker_; }

  TestAdScreen screen() const override;
  void act(TestAdAction action) override;

 private:
  double chance();

  std::unique_ptr<ServiceWorker> worker_;
  TestAdSettings settings_;
  std::mutex diceMutex_;
  std::mt19937 dice_;
  TestAdStage stage_;
  SimulatedAdNetwork ads_;
  SimulatedVideoAdNetwork videoAds_;
  SimulatedSurveyService survey_;
};

}  // namespace engine
