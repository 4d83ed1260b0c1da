#pragma once
// Shows the board in play as large as a landscape screen allows: turned a quarter when it is
// taller than wide, so its long side runs along the screen's, and zoomed to fill the room
// the HUD leaves (`region`), never beyond the level's own cell size. It sets the camera's
// world view every frame; the board's cells, pitch and paths in the world stay as they are.
#include "game/play_context.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/world_view.h"

namespace PairuGame {

class HandleGameplay;

class BoardView : public engine::Component {
 public:
  /// The rectangle of the screen the board is shown in.
  engine::Ref<engine::Object> region;

  /// The view that shows `board` in `region`: both measured in world units.
  static engine::WorldView fit(const HandleGameplay& board, const engine::Object& region);
  /// The driver whose board it shows, handed over when the scene is built.
  void setPlay(const PlayContext& play) { play_ = play; }

 protected:
  void onStart() override { frame(0); }
  void frame(float dt) override;

 private:
  PlayContext play_;
};

}  // namespace PairuGame
