#include "screens/board_cursor.h"

#include <cmath>
#include <cstdlib>

#include "platform/button.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/rect_transform.h"
#include "platform/upright.h"
#include "screens/focus_art.h"

namespace PairuGame {
namespace {

/// How far the frame reaches past its cell on each side, as a share of the cell.
constexpr float kFrameReach = 0.18f;

}  // namespace

BoardCursor::Cell BoardCursor::step(Cell from, int dr, int dc, int rows, int cols,
                                    const std::function<bool(int, int)>& hasTile) {
  const bool across = dc != 0;  // along a row
  const int dir = across ? (dc > 0 ? 1 : -1) : (dr > 0 ? 1 : -1);
  const int lines = across ? rows : cols, length = across ? cols : rows;
  const int line = across ? from.first : from.second, at = across ? from.second : from.first;
  // The first tile that way on line `l`, as its distance along the way (0: none).
  auto nearestOn = [&](int l) {
    for (int a = at + dir, d = 1; a >= 0 && a < length; a += dir, ++d)
      if (across ? hasTile(l, a) : hasTile(a, l)) return d;
    return 0;
  };
  for (int off = 0; off < lines; ++off) {
    // The nearer of the two lines at this distance wins; at a tie the one above (or left).
    int bestLine = -1, best = 0;
    for (int l : {line - off, line + off}) {
      if (l < 0 || l >= lines || (off == 0 && bestLine >= 0)) continue;
      const int d = nearestOn(l);
      if (d > 0 && (best == 0 || d < best)) {
        best = d;
        bestLine = l;
      }
    }
    if (best > 0) {
      const int a = at + dir * best;
      return across ? Cell{bestLine, a} : Cell{a, bestLine};
    }
  }
  return from;
}

std::optional<BoardCursor::Cell> BoardCursor::firstTileOnScreen(HandleGameplay& b) {
  const auto frame = b.cellFrame();
  if (!frame) return std::nullopt;
  const auto* cam = engine().findFirst<engine::Camera>();
  std::optional<Cell> first;
  long bestRow = 0;
  float bestX = 0;
  // In reading order as shown: a board turned on a landscape screen starts elsewhere.
  for (int r = 0; r < b.gridRows(); ++r)
    for (int c = 0; c < b.gridColumns(); ++c) {
      if (!b.tileAt(r, c)) continue;
      engine::Vec2 at = frame->centre(r, c);
      if (cam) at = cam->worldView.show(at);
      const long row = std::lround(-at.y / frame->pitch);
      if (!first || row < bestRow || (row == bestRow && at.x < bestX)) {
        first = Cell{r, c};
        bestRow = row;
        bestX = at.x;
      }
    }
  return first;
}

HandleGameplay* BoardCursor::board() {
  HandleGameplay* live = play_.boardInPlay();
  if (live != board_.get()) {
    // Another board (a level scene is rebuilt): the cursor starts afresh on it.
    if (auto* f = frame_.get()) engine().destroy(*f);
    frame_ = nullptr;
    cell_.reset();
    board_ = live;
  }
  return live && live->cellFrame() ? live : nullptr;
}

bool BoardCursor::show() {
  HandleGameplay* b = board();
  if (!b) return false;
  if (cell_) return true;
  if (PairuItem* selected = b->startItem.get(); selected && !selected->isCleared())
    cell_ = b->cellOf(selected->centre());
  else
    cell_ = firstTileOnScreen(*b);
  if (!cell_) return false;
  place();
  return false;
}

void BoardCursor::move(int dr, int dc) {
  if (!show()) return;
  HandleGameplay* b = board();
  // The arrows go the screen's way; a board shown turned (landscape) has its rows another way.
  engine::Vec2 way{float(dc), float(-dr)};
  if (auto* cam = engine().findFirst<engine::Camera>()) way = cam->worldView.unturn(way);
  const int boardRows = -int(std::lround(way.y)), boardCols = int(std::lround(way.x));
  cell_ = step(*cell_, boardRows, boardCols, b->gridRows(), b->gridColumns(),
               [b](int r, int c) { return b->tileAt(r, c); });
  place();
}

void BoardCursor::pick() {
  if (!show()) return;
  PairuItem* tile = board()->tileAt(cell_->first, cell_->second);
  if (!tile) return;
  // As a tap: through the tile's button, so a tile that no longer takes taps ignores it too.
  if (auto* button = tile->object().getComponent<engine::Button>()) button->click();
  lastSelection_ = board()->startItem.get();
}

void BoardCursor::place() {
  HandleGameplay* b = board();
  if (!b || !cell_) return;
  engine::Object& level = b->object();
  engine::Object* holder = level.parent();
  if (!holder) return;
  const float cell = b->cellSize();
  if (!frame_) {
    // Beside the board, not in it: the board's grid layout would take it for a cell.
    engine::Object& f = engine().createObject("KeyboardCursor", holder);
    const float side = std::round(cell * (1 + 2 * kFrameReach));
    f.addComponent<engine::RectTransform>().setSizeDelta({side, side});
    auto& image = f.addComponent<engine::Image>();
    image.sprite = outlineSprite(int(side), int(side), cell * 0.22f + cell * kFrameReach, 1);
    image.raycastTarget = false;
    // Square, but kept the screen's way up with the tiles it frames.
    f.addComponent<engine::Upright>();
    frame_ = &f;
  }
  engine::Object& f = *frame_.get();
  f.setLocalScale(level.localScale());
  const auto cellFrame = b->cellFrame();
  if (!cellFrame) return;
  const engine::Vec2 centre = cellFrame->centre(cell_->first, cell_->second);
  f.setPosition({centre.x, centre.y, level.position().z});
}

void BoardCursor::frame(float /*dt*/) {
  HandleGameplay* b = board();
  if (!b) return;
  // A tile picked by a tap or a click takes the cursor along.
  PairuItem* selected = b->startItem.get();
  if (selected != lastSelection_.get()) {
    lastSelection_ = selected;
    if (cell_ && selected && !selected->isCleared()) cell_ = b->cellOf(selected->centre());
  }
  if (cell_) place();
}

}  // namespace PairuGame
