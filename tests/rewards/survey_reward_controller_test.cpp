// The survey reward on its own: a completion with no level to pay into, the time scale while
// the application is away, and the back key handed to the service.
#include "rewards/survey_reward_controller.h"

#include <gtest/gtest.h>

#include "platform/button.h"
#include "platform/headless/headless_host.h"
#include "platform/label.h"

using namespace PairuGame;

namespace {

// setPresent() and complete() come from the scripted base, so a test can still drive a survey
// while this override counts the back key calls.
class CountingSurvey : public engine::ScriptedSurveyService {
 public:
  int backKeys = 0;
  bool onBackKey() override {
    ++backKeys;
    return false;
  }
};

struct SurveyRewardControllerTest : ::testing::Test {
  engine::HeadlessHost host;
  engine::Engine& e = host.engine();
  CountingSurvey service;
  SurveyRewardController* survey = nullptr;
  engine::Object* panel = nullptr;

  void SetUp() override {
    // Only the third service is supplied and the other two stay null. It is set before the panel
    // is activated, so the controller has it from its first tick.
    e.setServices({nullptr, nullptr, &service});
    panel = &e.createObject("Panel");
    survey = &panel->addComponent<SurveyRewardController>();
    engine::Ref<engine::Button>* buttons[] = {&survey->button1, &survey->button2, &survey->button3,
                                              &survey->backButton};
    for (auto* field : buttons) *field = &e.createObject("Button", panel).addComponent<engine::Button>();
    survey->textbutton1 = &e.createObject("Label", panel).addComponent<engine::Label>();
    // The fields are wired by hand above, so activation is delivered only once they are filled;
    // the controller must not start with empty button references.
    e.deliverActivation(*panel);
    host.advance(0.02);
  }
};

TEST_F(SurveyRewardControllerTest, ACompletionWithNoRewardControllerGrantsNothingAndKeepsTheRewardOwed) {
  survey->Suvery_Btn();
  service.setPresent(true);
  host.advance(0.1);
  EXPECT_EQ(survey->textbutton1->text, "PLEASE WAIT...");
  service.complete();
  host.advance(0.1);
  EXPECT_EQ(survey->textbutton1->text, "SURVEY REWARD");
  EXPECT_TRUE(survey->button1->interactable);
  // No VideoRewardController exists in this bare panel to take the grant, so this flag is what
  // keeps the reward owed after the button is usable again.
  EXPECT_TRUE(survey->isFinishSuvery);
}

TEST_F(SurveyRewardControllerTest, TimeStandsStillWhileTheApplicationIsAwayAndRunsWhenItIsBack) {
  e.setApplicationPaused(true);
  host.advance(0.1);
  EXPECT_TRUE(survey->ispaused);
  EXPECT_EQ(e.timeScale(), 0);
  // Read once the scale is already 0, so the second that follows can be compared exactly.
  const double before = e.time();
  host.advance(1);
  EXPECT_EQ(e.time(), before) << "no game time passes";
  e.setApplicationPaused(false);
  host.advance(0.02);
  EXPECT_FALSE(survey->ispaused);
  EXPECT_EQ(e.timeScale(), 1);
  host.advance(0.5);
  EXPECT_GT(e.time(), before);

  // A panel hidden while time stands still does not leave it so.
  e.setApplicationPaused(true);
  host.advance(0.1);
  ASSERT_EQ(e.timeScale(), 0);
  panel->setActive(false);
  // There is no advance after setActive(false): hiding the panel has to restore the scale at once,
  // not on a later tick.
  EXPECT_EQ(e.timeScale(), 1);
}

TEST_F(SurveyRewardControllerTest, TheBackKeyGoesToTheServiceOnceForAFrameOfSeveralTicks) {
  host.device().backKeyDown = true;
  e.runFrame(0.06);
  EXPECT_EQ(service.backKeys, 1);
  // The test never clears backKeyDown, so this second frame shows that one press is not reported
  // again.
  e.runFrame(0.06);
  EXPECT_EQ(service.backKeys, 1);
}

}  // namespace
