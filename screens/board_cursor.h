#pragma once
// The keyboard's cursor on the board: a glowing frame on one cell that the arrows move from
// tile to tile and that Enter or Space picks as a tap would. It shows up at the first key
// that needs it, so a player who only taps never sees it; a tile picked by a tap brings it
// along, so mouse, touch and keys mix.
#include <functional>
#include <optional>
#include <utility>

#include "board/handle_gameplay.h"
#include "board/pairu_item.h"
#include "game/play_context.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace PairuGame {

class BoardCursor : public engine::Component {
 public:
  using Cell = std::pair<int, int>;  ///< row (0 at the top), column (0 at the left)

  /// The cell under the cursor while it is shown.
  std::optional<Cell> cell() const { return cell_; }
  /// Shows the cursor (on the selected tile, else on the first tile in reading order as the
  /// board is shown), or
  /// moves it one step (dr, dc) to the next tile that way.
  void move(int dr, int dc);
  /// Picks the tile under the cursor as a tap would; the first press only shows the cursor.
  void pick();
  /// The driver whose board it walks, handed over when the scene is built.
  void setPlay(const PlayContext& play) { play_ = play; }

  /// Where a step from `from` lands on a board of `rows` x `cols`: the nearest tile that way
  /// on the same line, else on the nearest line that has one that way (the nearer of two
  /// lines at the same distance, the one above or to the left); `from` when there is none.
  static Cell step(Cell from, int dr, int dc, int rows, int cols,
                   const std::function<bool(int, int)>& hasTile);

 protected:
  void frame(float dt) override;

 private:
  HandleGameplay* board();
  std::optional<Cell> firstTileOnScreen(HandleGameplay& board);
  bool show();
  void place();
  std::optional<Cell> cell_;
  PlayContext play_;
  engine::Ref<HandleGameplay> board_;
  engine::Ref<engine::Object> frame_;
  engine::Ref<PairuItem> lastSelection_;
};

}  // namespace PairuGame
