/*
 * Simulates video ads by placement. A delayed job marks a placement ready, showing uses that up
 * and starts the next wait, and the stage holds the playing video. The result callback is kept
 * until the player closes the video, then runs as a worker job.
 */
#include "platform/simulated_video_ad_network.h"

#include <utility>

namespace engine {

namespace {
/// How long a placement that did not fill waits before it tries again.
constexpr double kRetrySeconds = 5;
}  // namespace

SimulatedVideoAdNetwork::SimulatedVideoAdNetwork(ServiceWorker& worker, TestAdStage& stage,
                                                 const TestAdSettings& settings,
                                                 std::function<double()> chance)
    : worker_(worker), stage_(stage), settings_(settings), chance_(std::move(chance)) {}

void SimulatedVideoAdNetwork::start() {
  for (const auto& [placement, rewarded] : settings_.placements) {
    (void)rewarded;
    prepare(placement, settings_.maxLatencySeconds);
  }
}

// A miss schedules the same call again, so a placement keeps trying until it fills; a fill rate of
// 0 never does.
void SimulatedVideoAdNetwork::prepare(const std::string& placement, double seconds) {
  worker_.after(seconds, [this, placement] {
    if (chance_() < settings_.videoFillRate) {
      std::lock_guard lock(mutex_);
      ready_.insert(placement);
    } else {
      prepare(placement, kRetrySeconds);
    }
  });
}

bool SimulatedVideoAdNetwork::isReady(const std::string& placement) const {
  std::lock_guard lock(mutex_);
  return ready_.count(placement) > 0;
}

void SimulatedVideoAdNetwork::fail(ShowCallback done, double seconds) {
  worker_.after(seconds, [done = std::move(done)] {
    if (done) done(ShowResult::Failed);
  });
}

void SimulatedVideoAdNetwork::show(const std::string& placement, ShowCallback done) {
  auto known = settings_.placements.find(placement);
  {
    std::lock_guard lock(mutex_);
    // Erasing both tests and uses up the readiness under one lock, so two calls cannot play the
    // same video. The unknown placement is ruled out first because its entry is read further down.
    if (known == settings_.placements.end() || !ready_.erase(placement)) {
      fail(std::move(done), 0);
      return;
    }
  }
  // A shown placement gets the next video ready.
  prepare(placement, settings_.maxLatencySeconds);
  if (chance_() < settings_.failureRate) {
    fail(std::move(done), 0.3);
    return;
  }
  const bool rewarded = known->second;
  const double seconds = rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
  const uint64_t show =
      stage_.occupy(rewarded ? TestAdKind::RewardedVideo : TestAdKind::InterstitialVideo, seconds);
  // Zero means the stage gave no show number, so the video counts as failed although its readiness
  // is spent.
  if (!show) {
    fail(std::move(done), 0);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    show_ = show;
    rewarded_ = rewarded;
    done_ = std::move(done);
  }
  if (rewarded) worker_.after(seconds, [this, show] { stage_.earn(show); });
}

bool SimulatedVideoAdNetwork::owns(uint64_t show) const {
  std::lock_guard lock(mutex_);
  // Zero stands for no show; without the first test an idle network would claim it.
  return show && show == show_;
}

void SimulatedVideoAdNetwork::closeFullScreen(uint64_t show) {
  ShowCallback done;
  bool rewarded;
  {
    std::lock_guard lock(mutex_);
    if (!show || show != show_) return;
    // Taking the callback and clearing the number together makes a second close return early, so
    // the result is reported once.
    done = std::exchange(done_, nullptr);
    rewarded = rewarded_;
    show_ = 0;
  }
  const TestFullScreenAd ad = stage_.current();
  // A 15-second interstitial closed at 10 is skipped; a rewarded video goes by the earned flag,
  // not the clock.
  const bool finished = rewarded ? ad.rewardEarned : ad.elapsed >= ad.seconds;
  if (!stage_.release(show)) return;
  worker_.after(0, [done = std::move(done), finished] {
    if (done) done(finished ? ShowResult::Finished : ShowResult::Skipped);
  });
}

}  // namespace engine
