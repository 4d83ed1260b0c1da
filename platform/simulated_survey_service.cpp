/*
 * Keeps a survey's state as a few flags under one mutex. Setting up clears them and posts a
 * delayed job that decides whether a survey exists; asking to show may come before or after that
 * job. The survey is up only once both have happened, and an answer takes it down.
 */
#include "platform/simulated_survey_service.h"

#include <utility>

namespace engine {

SimulatedSurveyService::SimulatedSurveyService(ServiceWorker& worker, const TestAdSettings& settings,
                                               std::function<double()> chance)
    : worker_(worker), settings_(settings), chance_(std::move(chance)) {}

void SimulatedSurveyService::resetStatus() {
  std::lock_guard lock(mutex_);
  completed_ = rejected_ = false;
}

void SimulatedSurveyService::initialize(const std::string& /*apiKey*/, const SurveyParams& /*params*/) {
  uint64_t generation;
  {
    std::lock_guard lock(mutex_);
    completed_ = rejected_ = present_ = wanted_ = shown_ = false;
    // Marks this set-up: after two quick calls the first job holds 1, finds 2 and changes nothing.
    generation = ++generation_;
  }
  const double lo = settings_.minLatencySeconds, hi = settings_.maxLatencySeconds;
  // With limits 1 and 3, a draw of 0.25 waits 1.5 seconds; equal or reversed limits give the lower
  // one.
  const double wait = lo + (hi > lo ? (hi - lo) * chance_() : 0);
  worker_.after(wait, [this, generation] {
    const bool found = chance_() < settings_.surveyFillRate;
    std::lock_guard lock(mutex_);
    // A newer set-up has taken over.
    if (generation != generation_) return;
    present_ = found;
    shown_ = found && wanted_;
  });
}

void SimulatedSurveyService::show() {
  std::lock_guard lock(mutex_);
  // Remembered so that a survey arriving later appears at once.
  wanted_ = true;
  shown_ = present_;
}

bool SimulatedSurveyService::isCompleted() const {
  std::lock_guard lock(mutex_);
  return completed_;
}

bool SimulatedSurveyService::isRejected() const {
  std::lock_guard lock(mutex_);
  return rejected_;
}

bool SimulatedSurveyService::isPresent() const {
  std::lock_guard lock(mutex_);
  return present_;
}

bool SimulatedSurveyService::surveyShown() const {
  std::lock_guard lock(mutex_);
  return shown_;
}

void SimulatedSurveyService::finish(bool completed) {
  std::lock_guard lock(mutex_);
  // Only the first answer counts, so completed and rejected cannot both be set by one survey.
  if (!shown_) return;
  // An answered survey is gone: the service no longer reports one present.
  shown_ = present_ = wanted_ = false;
  (completed ? completed_ : rejected_) = true;
}

void SimulatedSurveyService::complete() { finish(true); }
void SimulatedSurveyService::reject() { finish(false); }

bool SimulatedSurveyService::onBackKey() {
  if (!surveyShown()) return false;
  finish(false);
  return true;
}

}  // namespace engine
