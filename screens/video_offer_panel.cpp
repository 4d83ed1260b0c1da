/*
 * Switches the panel's object off once the granted reward equals its kind, compared by content.
 */
#include "screens/video_offer_panel.h"

#include "platform/object.h"

namespace PairuGame {

void VideoOfferPanel::IRewardGranted(const char* granted) {
  if (granted == kind) object().setActive(false);
}

}  // namespace PairuGame
