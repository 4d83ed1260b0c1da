#pragma once
// The QA driver's video-ad network: the script says which placements are ready, and a shown
// placement stays up until the script ends it with a result.
#include <functional>
#include <set>
#include <string>

#include "platform/headless/scripted_ad_network.h"
#include "platform/services.h"

namespace engine {

class ScriptedVideoAdNetwork : public VideoAdNetwork {
 public:
  explicit ScriptedVideoAdNetwork(ScriptedClock clock);

  bool isReady(const std::string& placement) const override;
  void show(const std::string& placement, ShowCallback done) override;

  // ---- the script's side
  void setReady(const std::string& placement, bool ready);
  /// Ends the placement now showing: "earned" (finished), "skipped" or "failed". Returns
  /// what is wrong, or "" when done.
  std::string endShowing(const std::string& result);
  /// The placement now showing, or "".
  const std::string& showing() const { return showing_; }
  double shownAt() const { return shownAt_; }
  /// Something else (the ad network) has a full-screen ad up.
  std::function<bool()> otherAdShowing;

 private:
  ScriptedClock clock_;
  std::set<std::string> ready_;
  std::string showing_;
  double shownAt_ = 0;
  ShowCallback done_;
};

}  // namespace engine
