#pragma once
// The desktop's survey service: a survey turns up a short while after the service is set up
// (or none does), shows once the game asks for it, and the player completes or rejects it.
// Its status is read by polling, from the main thread; it changes on the worker's thread.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "platform/service_worker.h"
#include "platform/services.h"
#include "platform/test_ad_settings.h"

namespace engine {

class SimulatedSurveyService : public SurveyService {
 public:
  SimulatedSurveyService(ServiceWorker& worker, const TestAdSettings& settings,
                         std::function<double()> chance);

  void resetStatus() override;
  void initialize(const std::string& apiKey, const SurveyParams& params) override;
  void show() override;
  bool isCompleted() const override;
  bool isRejected() const override;
  bool isPresent() const override;
  bool onBackKey() override;

  // ---- the window's side
  bool surveyShown() const;
  void complete();
  void reject();

 private:
  void finish(bool completed);

  ServiceWorker& worker_;
  const TestAdSettings settings_;
  std::function<double()> chance_;

  mutable std::mutex mutex_;
  uint64_t generation_ = 0;
  bool present_ = false, completed_ = false, rejected_ = false, wanted_ = false, shown_ = false;
};

}  // namespace engine
