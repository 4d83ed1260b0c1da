#pragma once
// Turns a watched rewarded video into game stock: the offer buttons ask for a video of one
// kind ("Swap", "Hint" or "Time"); when the ad side reports the video as earned, the kind
// last asked for is granted.
#include <string>

#include "game/play_context.h"
#include "platform/audio_clip.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace PairuGame {

class VideoRewardController : public engine::Component {
 public:
  /// The driver this works for, handed over when the scene is built.
  void setPlay(const PlayContext& play) { play_ = play; }
  int swapReward = 1;    ///< swaps per "Swap" video
  int hintReward = 1;    ///< hints per "Hint" video
  int timeReward = 201;  ///< seconds of the fresh level clock per "Time" video
  /// The longest level clock a time grant sets (a day); a negative grant sets none.
  static constexpr int kMaxGrantedSeconds = 86400;
  engine::ClipRef soundReward;
  /// The extra-time offer the HUD opens when the clock runs out.
  engine::Ref<engine::Object> AddTimeMenu;
  static inline engine::Ref<VideoRewardController> instance;
  /// The kind last asked for; empty before the first request.
  std::string nameButton;

  /// Button handler of the video offers: remembers `type` and asks for a rewarded video.
  void ShowRewardVideo(const std::string& type);
  /// Called by the ad side when a video was earned: grants the kind last asked for.
  void FinishVideoADS();
  void AddSwaps(int num);
  void AddHints(int num);
  /// A fresh level clock of `num` seconds, counted from zero.
  void AddTime(int num);
  /// Button handler for leaving a video offer without watching: the clock runs again.
  void CloseMenuAds();
  /// Button handler of the extra-time offer's refusal: the level ends by time.
  void NoAddTimeButton();

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  void granted();
  PlayContext play_;
};

}  // namespace PairuGame
