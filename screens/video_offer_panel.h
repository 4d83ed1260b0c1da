#pragma once
// The behaviour of a video offer panel: a grant of its kind closes it, so play goes on
// under the HUD as soon as the reward is in.
#include <string>

#include "game/play_listener.h"
#include "platform/component.h"

namespace PairuGame {

class VideoOfferPanel : public engine::Component, public IPlayListener {
 public:
  /// The kind of reward the panel offers: "Hint", "Swap" or "Time".
  std::string kind;

  void IRewardGranted(const char* granted) override;
};

}  // namespace PairuGame
