#include "screens/board_view.h"

#include <algorithm>

#include "board/handle_gameplay.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/rect_transform.h"

namespace PairuGame {

namespace {
/// Room round the tiles, in cells, for a link drawn through the ring of cells outside the
/// board: the ring's centre line lies half a cell past the tiles' edges, and its glow a
/// little farther.
constexpr float kRing = 1.4f;

struct WorldRect {
  engine::Vec2 centre, size;
};

WorldRect worldRect(const engine::Object& o) {
  const auto* rt = o.getComponent<engine::RectTransform>();
  const engine::Rect r = rt ? rt->rect() : engine::Rect{0, 0, 0, 0};
  const engine::Vec3 s = o.lossyScale();
  return {o.localToWorld({r.x + r.w / 2, r.y + r.h / 2, 0}).xy(), {r.w * s.x, r.h * s.y}};
}
}  // namespace

engine::WorldView BoardView::fit(const HandleGameplay& board, const engine::Object& region) {
  const int rows = board.gridRows(), cols = board.gridColumns();
  const engine::Object& b = board.object();
  const float cell = board.cellSize() * b.lossyScale().x;
  if (rows <= 0 || cols <= 0 || !(cell > 0)) return {};
  const bool turn = rows > cols;
  const float across = float(turn ? rows : cols) + kRing, up = float(turn ? cols : rows) + kRing;
  const WorldRect room = worldRect(region);
  // The board's own scale shrank it to fit the world's layout; the view may undo that much.
  const float ownSize = b.localScale().x > 0 ? 1 / b.localScale().x : 1;
  const float zoom = std::min({ownSize, room.size.x / (across * cell), room.size.y / (up * cell)});
  if (!(zoom > 0)) return {};
  return {worldRect(b).centre, room.centre, zoom, turn ? 1 : 0};
}

void BoardView::frame(float) {
  auto* cam = engine().findFirst<engine::Camera>();
  if (!cam) return;
  const HandleGameplay* board = play_.boardInPlay();
  const engine::Object* room = region.get();
  engine::WorldView view = board && room ? fit(*board, *room) : engine::WorldView{};
  if (!(cam->worldView == view)) cam->worldView = view;
}

}  // namespace PairuGame
