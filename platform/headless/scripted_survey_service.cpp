#include "platform/headless/scripted_survey_service.h"

namespace engine {

void ScriptedSurveyService::resetStatus() {
  completed_ = false;
  rejected_ = false;
}

void ScriptedSurveyService::initialize(const std::string& apiKey, const SurveyParams& params) {
  resetStatus();
  shown_ = false;
  ++inits_;
  // The key itself is not kept: nothing here needs it, and a test should not read it back.
  hasKey_ = !apiKey.empty();
  params_ = params;
}

}  // namespace engine
