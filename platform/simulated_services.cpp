/*
 * Builds one worker, one stage and one random source and lends them to three simulated services.
 * It then gathers their state for drawing and routes the player's actions back. The ad and video
 * networks share the stage, so closing an ad starts by finding which of them owns the show.
 */
#include "platform/simulated_services.h"

namespace engine {

SimulatedServices::SimulatedServices(const TestAdSettings& settings)
    : worker_(std::make_unique<ServiceWorker>()),
      settings_(settings),
      dice_(std::random_device{}()),
      ads_(*worker_, stage_, settings_, [this] { return chance(); }),
      videoAds_(*worker_, stage_, settings_, [this] { return chance(); }),
      survey_(*worker_, settings_, [this] { return chance(); }) {
  videoAds_.start();
}

SimulatedServices::~SimulatedServices() {
  // The jobs point into the services; the worker goes before them.
  worker_.reset();
}

double SimulatedServices::chance() {
  // Worker jobs draw here as well as callers' threads, and each draw changes the generator's
  // state.
  std::lock_guard lock(diceMutex_);
  return std::uniform_real_distribution<double>(0, 1)(dice_);
}

TestAdScreen SimulatedServices::screen() const {
  TestAdScreen s;
  s.bannerShown = ads_.bannerShown(&s.bannerUnit);
  s.fullScreen = stage_.current();
  s.surveyShown = survey_.surveyShown();
  return s;
}

void SimulatedServices::act(TestAdAction action) {
  switch (action) {
    case TestAdAction::CloseFullScreen: {
      // A close asked for too early is dropped, not queued.
      if (!stage_.current().closable) return;
      const uint64_t show = stage_.showing();
      if (ads_.owns(show))
        ads_.closeFullScreen(show);
      else if (videoAds_.owns(show))
        videoAds_.closeFullScreen(show);
      return;
    }
    case TestAdAction::TapBanner: ads_.tapBanner(); return;
    case TestAdAction::CompleteSurvey: survey_.complete(); return;
    case TestAdAction::RejectSurvey: survey_.reject(); return;
  }
}

}  // namespace engine
