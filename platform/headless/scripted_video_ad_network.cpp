/*
 * Plays video ads by script, one at a time. show() puts up a placement marked ready and keeps its
 * callback; endShowing() turns the script's word into the result that callback gets. A refused
 * show() answers Failed before it returns and leaves an ad already up alone.
 */
#include "platform/headless/scripted_video_ad_network.h"

#include <utility>

namespace engine {

ScriptedVideoAdNetwork::ScriptedVideoAdNetwork(ScriptedClock clock) : clock_(std::move(clock)) {}

bool ScriptedVideoAdNetwork::isReady(const std::string& placement) const {
  return ready_.count(placement) > 0;
}

void ScriptedVideoAdNetwork::setReady(const std::string& placement, bool ready) {
  if (ready)
    ready_.insert(placement);
  else
    ready_.erase(placement);
}

void ScriptedVideoAdNetwork::show(const std::string& placement, ShowCallback done) {
  if (!isReady(placement) || !showing_.empty() || (otherAdShowing && otherAdShowing())) {
    if (done) done(ShowResult::Failed);
    return;
  }
  showing_ = placement;
  shownAt_ = clock_.seconds ? clock_.seconds() : 0;
  done_ = std::move(done);
}

std::string ScriptedVideoAdNetwork::endShowing(const std::string& result) {
  if (showing_.empty()) return "no ad is showing";
  // An unknown word returns before anything changes, so the ad stays up.
  ShowResult r;
  if (result == "earned")
    r = ShowResult::Finished;
  else if (result == "skipped")
    r = ShowResult::Skipped;
  else if (result == "failed")
    r = ShowResult::Failed;
  else
    return "a video-ad placement ends earned, skipped or failed";
  // Cleared before the callback runs, or a show() made from inside it would be refused as Failed.
  showing_.clear();
  // Called once per show; the callback may show another placement at once.
  ShowCallback done = std::exchange(done_, nullptr);
  if (done) done(r);
  return "";
}

}  // namespace engine
