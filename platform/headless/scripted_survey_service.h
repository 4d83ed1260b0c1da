#pragma once
// The QA driver's survey service: the script says whether a survey is present and when the
// player completed or rejected it; initialising the service clears both outcomes.
#include <string>

#include "platform/services.h"

namespace engine {

class ScriptedSurveyService : public SurveyService {
 public:
  void resetStatus() override;
  void initialize(const std::string& apiKey, const SurveyParams& params) override;
  void show() override { shown_ = true; }
  bool isCompleted() const override { return completed_; }
  bool isRejected() const override { return rejected_; }
  bool isPresent() const override { return present_; }
  bool onBackKey() override { return false; }

  // ---- the script's side
  void setPresent(bool present) { present_ = present; }
  void complete() { completed_ = true; }
  void reject() { rejected_ = true; }
  /// The game asked for the survey and nothing has ended it yet: its screen is up.
  bool surveyShown() const { return shown_ && present_ && !completed_ && !rejected_; }
  int initializations() const { return inits_; }
  const SurveyParams& params() const { return params_; }
  bool hasKey() const { return hasKey_; }

 private:
  bool present_ = false, completed_ = false, rejected_ = false, shown_ = false, hasKey_ = false;
  int inits_ = 0;
  SurveyParams params_;
};

}  // namespace engine
