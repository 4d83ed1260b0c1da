#pragma once
// How the desktop's simulated ad networks and survey service behave: how often an ad is
// there, how long a load takes, how often a show fails, and how long the ads run. Read
// from the build's configuration (the "testAds" section of assets/config.json).
#include <map>
#include <string>

namespace engine {

struct TestAdSettings {
  double fillRate = 0.9;           ///< chance that a load brings an ad (else "No fill")
  double failureRate = 0.05;       ///< chance that a shown video fails to play
  double minLatencySeconds = 0.3;  ///< a load or a survey takes between these two
  double maxLatencySeconds = 1.5;
  double interstitialSeconds = 5;  ///< before an interstitial can be closed
  double rewardedSeconds = 6;      ///< to watch before a rewarded video pays
  double videoFillRate = 0.8;      ///< chance that a video-ad placement gets ready
  double surveyFillRate = 0.8;     ///< chance that a survey is there to answer
  /// The video-ad network's placements, each rewarded (true) or not.
  std::map<std::string, bool> placements{{"interstitialVideo", false}, {"rewardedVideo", true}};
};

}  // namespace engine
