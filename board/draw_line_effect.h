#pragma once
// The straight lines of a link, one renderer per segment, drawn from the board's link record
// when the effect object is enabled and put away under the board's EffectContainer after
// `duration` seconds. The light flashes up and fades out over that time.
#include <string>
#include <vector>

#include "game/play_context.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/line_renderer.h"
#include "platform/math.h"
#include "platform/routine.h"

namespace PairuGame {

class HandleGameplay;

/// The link record's path as the link effects draw it: an end where a tile stays on the
/// board (a lock only opens) starts at that tile's edge, so its picture stays in sight.
std::vector<engine::Vec2> drawnLinkPath(HandleGameplay& board);

/// How bright a link effect is `age` seconds into a life of `life` seconds: a flash, a short
/// hold, then an eased fade to nothing at the end.
float linkFade(float age, float life);

class DrawLineEffect : public engine::Component {
 public:
  std::string material;  ///< given to the three renderers when the object is created
  engine::Ref<engine::LineRenderer> lr1, lr2, lr3;
  /// Renderers for the segments past the third, when links may have more.
  std::vector<engine::Ref<engine::LineRenderer>> moreSegments;
  float duration = 0.5f;  ///< seconds
  float width = 0.1f;     ///< world units

  void DrawLine();
  /// The board whose link this effect draws, handed over by its template.
  void setPlay(const PlayContext& play) { play_ = play; }

 protected:
  void onCreate() override;
  void onEnable() override;
  void frame(float dt) override;

 private:
  /// The renderer of segment k (0 for the first); null past the last one there is.
  engine::LineRenderer* segment(int k) const;
  engine::Routine DelayCo();
  float age_ = 0;
  engine::Color base_;
  PlayContext play_;
};

}  // namespace PairuGame
