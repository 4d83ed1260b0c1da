#include "board/pairu_item.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "board/handle_gameplay.h"
#include "board/moving.h"
#include "game/game_manager.h"
#include "game/play_listener.h"
#include "platform/log.h"

namespace PairuGame {

namespace {

constexpr engine::Vec2 kUp{0, 1}, kDown{0, -1}, kRight{1, 0}, kLeft{-1, 0};
// A run that meets nothing is counted at most this far, the ring cell included.
constexpr int kMaxRun = 20;
// Float noise in a tile position must not push a run one cell past the ring.
constexpr float kEdgeSlack = 1e-3f;

bool isHorizontal(engine::Vec2 d) { return d.y == 0; }

// The animator's flag and trigger names, made once: the board resets every tile before a hint.
const std::string kIsPicked = "ispicked", kShowUp = "showup", kReset = "reset", kHint = "hint",
                  kCorrect = "correct";

void show(const engine::Ref<engine::Object>& obj, bool shown) {
  if (auto* o = obj.get()) o->setActive(shown);
}

void fillRun(std::vector<engine::Vec2>& line, engine::Vec2 from, engine::Vec2 d, int n, float pitch) {
  line.clear();
  for (int k = 1; k <= n; ++k) line.push_back(from + d * (float(k) * pitch));
}

}  // namespace

// ---- life of the tile -------------------------------------------------------------------

void PairuItem::onCreate() {
  anim = object().getComponent<engine::Animator>();
  collider_ = object().getComponent<engine::BoxCollider2D>();
  button_ = object().getComponent<engine::Button>();
  mover_ = object().getComponent<Moving>();
}

void PairuItem::onStart() {
  Line1.clear();
  Line2.clear();
  Line1.reserve(kMaxRun + 4);
  Line2.reserve(kMaxRun + 4);
  showBox(normalSprite);
  show(pickedEffect, false);
  show(correctEffect, false);
}

int PairuItem::boxStyle() const { return engine().store().getInt("Box", 0); }

void PairuItem::showBox(const std::vector<std::string>& looks) {
  auto* box = imageBox.get();
  if (!box || looks.empty()) return;
  const int style = std::clamp(boxStyle(), 0, int(looks.size()) - 1);
  box->sprite = looks[size_t(style)];
}

engine::Vec2 PairuItem::centre() const { return object().position().xy(); }

bool PairuItem::isLocked() const {
  auto* o = lockedObj.get();
  return o && o->activeSelf();
}

bool PairuItem::isExplosive() const {
  auto* o = explosionObject.get();
  return o && o->activeSelf();
}

void PairuItem::Init(const std::string& sprite, int id, bool locked, bool explosion) {
  if (auto* img = itemImage.get()) img->sprite = sprite;
  ID = id;
  spriteX = sprite;
  show(lockedObj, locked);
  show(explosionObject, explosion);
  if (auto* board = play_.board.get()) board->tilesChanged();  // kinds are indexed
}

void PairuItem::ShowUp() {
  if (auto* a = anim.get()) a->setTrigger(kShowUp);
}

void PairuItem::Picked() {
  if (auto* a = anim.get()) a->setBool(kIsPicked, true);
  showBox(pickedSprite);
  show(pickedEffect, true);
}

void PairuItem::UnPicked() {
  if (auto* a = anim.get()) a->setBool(kIsPicked, false);
  showBox(normalSprite);
  show(pickedEffect, false);
}

void PairuItem::ResetAnim() {
  if (auto* a = anim.get()) {
    a->setTrigger(kReset);
    a->setBool(kIsPicked, false);
  }
}

void PairuItem::SetHint() {
  if (auto* a = anim.get()) a->setTrigger(kHint);
}

void PairuItem::MoveNewPosition(engine::Vec3 pos) {
  if (auto* m = mover_.get()) {
    m->targetPos = pos;
    m->setEnabled(true);
  }
}

// ---- selection and pairing --------------------------------------------------------------

PairuItem* PairuItem::startTile() const {
  auto* board = play_.board.get();
  if (!board) return nullptr;
  PairuItem* start = board->startItem.get();
  // A selection that was cleared meanwhile (by an explosion) is no selection any more.
  return start && !start->isCleared() ? start : nullptr;
}

void PairuItem::Pick() {
  auto* board = play_.board.get();
  // A cleared tile still shows its clear animation; tapping it must not pair it again. Until
  // the layout is frozen the grid layout still places the tiles by their order, so a pair
  // cleared then would pull every later tile back two cells.
  if (!board || isCleared() || !board->layoutFrozen()) return;
  PairuItem* start = startTile();
  if (!start) {
    board->startItem = this;
    Picked();
    announce(engine(), &IPlayListener::ITilePicked);
    return;
  }
  if (start == this) {
    board->startItem = nullptr;
    wrongPick(nullptr);
    return;
  }
  if (start->ID == ID) {
    CheckCollide();
  } else {
    wrongPick(start);
  }
  if (auto* a = anim.get()) a->setBool(kIsPicked, false);
  board->startItem = nullptr;
}

namespace {

struct Directions {
  std::array<engine::Vec2, 4> d;
  size_t count;
};

// The player's first directions, by where the selection S lies seen from the searching tile.
Directions firstDirections(engine::Vec2 s, engine::Vec2 t) {
  const float dx = s.x - t.x, dy = s.y - t.y;
  if (dx > 0 && dy > 0) return {{kRight, kUp, kLeft, kDown}, 4};
  if (dx > 0 && dy < 0) return {{kRight, kDown, kLeft, kUp}, 4};
  if (dx < 0 && dy > 0) return {{kLeft, kUp, kRight, kDown}, 4};
  if (dx < 0 && dy < 0) return {{kLeft, kDown, kRight, kUp}, 4};
  if (dx == 0 && dy > 0) return {{kUp, kRight, kLeft}, 3};
  if (dx == 0 && dy < 0) return {{kDown, kRight, kLeft}, 3};
  if (dx > 0) return {{kRight, kUp, kDown}, 3};
  if (dx < 0) return {{kLeft, kUp, kDown}, 3};
  return {{}, 0};
}

}  // namespace

PairuItem* PairuItem::linkTarget() const { return probeTarget_ ? probeTarget_ : startTile(); }

bool PairuItem::searchLink(PairuItem& target) {
  auto* board = play_.board.get();
  if (!board) return false;
  board->prepareRays();
  // The cheap scan can only say that no link exists; then the search need not look.
  if (!board->usePhysicsRaycast && !board->rays().couldJoin(*this, target)) return false;
  const Directions order = firstDirections(target.centre(), centre());
  for (size_t k = 0; k < order.count; ++k) {
    // A first direction no link can start in is skipped: the search would find nothing there.
    if (!board->usePhysicsRaycast && !board->rays().couldJoinToward(*this, target, order.d[k])) continue;
    if (line1(order.d[k], false, false)) return true;
  }
  return false;
}

bool PairuItem::CanLink(PairuItem& first) {
  if (&first == this || isCleared() || first.isCleared() || first.ID != ID) return false;
  probeTarget_ = &first;
  const bool found = searchLink(first);
  probeTarget_ = nullptr;
  return found;
}

void PairuItem::CheckCollide() {
  PairuItem* start = startTile();
  if (!start) return;
  const bool joined = searchLink(*start);
  if (!joined) {
    wrongPick(start);
    return;
  }
  if (auto* gm = play_.game.get()) gm->PairJoined();
}

void PairuItem::wrongPick(PairuItem* selection) {
  if (selection) selection->UnPicked();
  UnPicked();
  if (auto* gm = play_.game.get()) gm->WrongPick();
  announce(engine(), &IPlayListener::IWrongPick);
}

void PairuItem::Correct(int numberLine) {
  auto* board = play_.board.get();
  if (!board) return;
  announce(engine(), &IPlayListener::IPairJoined);
  board->Points.clear();
  board->CheckAvailableItems();
  PairuItem* start = startTile();
  board->Points.push_back(centre());
  if (numberLine >= 2) board->Points.push_back(point1);
  if (numberLine >= 3) board->Points.push_back(point2);
  board->Points.push_back(start ? start->centre() : centre());
  board->numberLine = numberLine;
  if (board->LineEffect) engine().instantiate(board->LineEffect, engine::Vec3{0, 0, 0});
  if (start) start->Correct(false);
  Correct(false);
}

void PairuItem::Correct(bool force) {
  // A tile is cleared once: an explosion that reaches a tile already cleared does nothing.
  if (isCleared()) return;
  if (!force && isLocked()) {
    if (UnlockFX) engine().instantiate(UnlockFX, object().position(), &object());
    announce(engine(), &IPlayListener::ITileUnlocked);
    show(lockedObj, false);
    ResetAnim();
    UnPicked();
    return;
  }
  auto* board = play_.board.get();
  if (board) board->RemovePairu(*this);
  show(correctEffect, true);
  Picked();
  if (auto* a = anim.get()) a->setTrigger(kCorrect);
  if (auto* gm = play_.game.get()) gm->ShowFloatingText(std::nullopt, centre(), engine::Color::yellow());
  if (auto* c = collider_.get()) c->setEnabled(false);
  if (board) board->tilesChanged();
  if (board && isExplosive()) board->CheckExplosion(ID, object().position());
  setEnabled(false);
}

void PairuItem::Dismiss() {
  if (isCleared()) return;
  if (auto* board = play_.board.get()) board->RemovePairu(*this);
  clearAsTaken();
}

void PairuItem::clearAsTaken() {
  Picked();
  if (auto* a = anim.get()) a->setTrigger(kCorrect);
  if (auto* c = collider_.get()) c->setEnabled(false);
  if (auto* board = play_.board.get()) board->tilesChanged();
  setEnabled(false);
}

void PairuItem::DisableAnimator() {
  if (auto* a = anim.get()) a->setEnabled(false);
  if (auto* b = button_.get()) b->setEnabled(false);
  UnPicked();
  show(pickedEffect, false);
  show(correctEffect, false);
  if (auto* board = play_.board.get()) {
    PairuItem* h1 = board->hint1.get();
    PairuItem* h2 = board->hint2.get();
    if (h1 && h2 && h1 != this && h2 != this) {
      h1->ResetAnim();
      board->hint1 = nullptr;
      h2->ResetAnim();
      board->hint2 = nullptr;
    }
  }
  engine().destroy(object());
}

// ---- the link search --------------------------------------------------------------------

float PairuItem::pitch() const {
  auto* board = play_.board.get();
  if (!board) return 0;
  if (board->distance2items > 0) return board->distance2items;
  // Before the layout is measured (a tap in the first second) the cells' own pitch stands in.
  auto frame = board->cellFrame();
  return frame ? frame->pitch : 0;
}

std::optional<RayHit> PairuItem::castRay(engine::Vec2 origin, engine::Vec2 direction) const {
  if (auto* board = play_.board.get()) return board->castPrepared(origin, direction);
  return std::nullopt;
}

bool PairuItem::reachesEdge(engine::Vec2 p, engine::Vec2 d, int k, float step) const {
  auto* board = play_.board.get();
  if (!board) return true;
  const float reach = float(k) * step, slack = step * kEdgeSlack;
  if (d == kUp) return p.y + reach >= board->minPoint.y - slack;
  if (d == kDown) return p.y - reach <= board->maxPoint.y + slack;
  if (d == kRight) return p.x + reach >= board->maxPoint.x - slack;
  if (d == kLeft) return p.x - reach <= board->minPoint.x + slack;
  return true;
}

int PairuItem::freeRun(engine::Vec2 from, engine::Vec2 direction, PairuItem*& met) {
  met = nullptr;
  const float step = pitch();
  if (auto hit = castRay(from, direction)) {
    met = hit->tile;
    const float cells = std::nearbyint(engine::Vec2::distance(from, hit->centre) / step);
    // A tile can stand only so far away on a board; the bound keeps a broken pitch harmless.
    return int(std::min(cells, 4096.f)) - 1;
  }
  int n = 0;
  for (int k = 0; k < kMaxRun; ++k) {
    ++n;
    if (reachesEdge(from, direction, k, step)) break;
  }
  return n;
}

bool PairuItem::isTarget(PairuItem& met, bool checkHint, bool isSearch, int numberLine) {
  if (&met == this) return false;
  if (checkHint) {
    if (mode_ != Explore::AnyKind && met.ID != ID) return false;
    if (mode_ == Explore::All) {
      if (std::find(collected_.begin(), collected_.end(), &met) == collected_.end())
        collected_.push_back(&met);
      return false;
    }
    found_ = &met;
    if (isSearch) {
      SetHint();
      met.SetHint();
      if (auto* board = play_.board.get()) {
        board->hint1 = this;
        board->hint2 = &met;
      }
    }
    return true;
  }
  if (met.ID != ID || &met != linkTarget()) return false;
  if (probeTarget_) return true;  // a probe: found, and nothing is joined
  Correct(numberLine);
  return true;
}

bool PairuItem::CheckLine1(engine::Vec2 direction, bool checkHint, bool isSearch) {
  if (auto* board = play_.board.get()) board->prepareRays();
  return line1(direction, checkHint, isSearch);
}

bool PairuItem::CheckLine2(engine::Vec2 direction, bool checkHint, bool isSearch) {
  if (auto* board = play_.board.get()) board->prepareRays();
  return line2(direction, checkHint, isSearch);
}

bool PairuItem::CheckLine3(engine::Vec2 direction, bool checkHint, bool isSearch) {
  if (auto* board = play_.board.get()) board->prepareRays();
  return line3(direction, checkHint, isSearch);
}

bool PairuItem::line1(engine::Vec2 direction, bool checkHint, bool isSearch) {
  const float step = pitch();
  if (!(step > 0)) return false;
  const engine::Vec2 origin = centre();
  PairuItem* met = nullptr;
  pointLine1 = freeRun(origin, direction, met);
  if (met && isTarget(*met, checkHint, isSearch, 1)) return true;
  if (pointLine1 <= 0) return false;
  Line1.clear();
  PairuItem* start = checkHint ? nullptr : linkTarget();
  if (!checkHint && !start) return false;
  const engine::Vec2 s = start ? start->centre() : engine::Vec2{};
  if (isHorizontal(direction)) {
    // Both tiles on this row: only the straight link above could have joined them.
    if (!checkHint && s.y == origin.y) return false;
    fillRun(Line1, origin, direction, pointLine1, step);
    if (checkHint) return line2(kUp, true, isSearch) || line2(kDown, true, isSearch);
    return line2(s.y > origin.y ? kUp : kDown, false, isSearch);
  }
  if (!checkHint && s.x == origin.x) return false;
  fillRun(Line1, origin, direction, pointLine1, step);
  if (checkHint) return line2(kRight, true, isSearch) || line2(kLeft, true, isSearch);
  return line2(s.x > origin.x ? kRight : kLeft, false, isSearch);
}

bool PairuItem::line2(engine::Vec2 direction, bool checkHint, bool isSearch) {
  const float step = pitch();
  if (!(step > 0)) return false;
  for (size_t k = 0; k < Line1.size(); ++k) {
    const engine::Vec2 q = Line1[k];
    point1 = q;
    PairuItem* met = nullptr;
    pointLine2 = freeRun(q, direction, met);
    if (met && isTarget(*met, checkHint, isSearch, 2)) return true;
    if (pointLine2 < 1) continue;
    fillRun(Line2, q, direction, pointLine2, step);
    if (checkHint) {
      const bool found = isHorizontal(direction)
                             ? line3(kUp, true, isSearch) || line3(kDown, true, isSearch)
                             : line3(kRight, true, isSearch) || line3(kLeft, true, isSearch);
      if (found) return true;
      continue;
    }
    PairuItem* start = linkTarget();
    if (!start) return false;
    const engine::Vec2 s = start->centre();
    const engine::Vec2 third =
        isHorizontal(direction) ? (s.y > q.y ? kUp : kDown) : (s.x > q.x ? kRight : kLeft);
    if (line3(third, false, isSearch)) return true;
  }
  return false;
}

bool PairuItem::line3(engine::Vec2 direction, bool checkHint, bool isSearch) {
  for (size_t k = 0; k < Line2.size(); ++k) {
    const engine::Vec2 q = Line2[k];
    point2 = q;
    auto hit = castRay(q, direction);
    if (hit && isTarget(*hit->tile, checkHint, isSearch, 3)) return true;
  }
  return false;
}

bool PairuItem::CheckHint(bool isSearch) {
  auto* board = play_.board.get();
  if (!board) return false;
  board->prepareRays();
  if (mode_ != Explore::AnyKind && !board->usePhysicsRaycast && !board->rays().couldHavePartner(*this))
    return false;
  for (engine::Vec2 d : {kRight, kLeft, kUp, kDown})
    if (line1(d, true, isSearch)) return true;
  return false;
}

bool PairuItem::explore(Explore mode) {
  mode_ = mode;
  found_ = nullptr;
  collected_.clear();
  const bool any = CheckHint(false);
  mode_ = Explore::Partner;
  return any;
}

PairuItem* PairuItem::FindPartner() { return explore(Explore::Partner) ? found_.get() : nullptr; }

std::vector<PairuItem*> PairuItem::AllPartners() {
  explore(Explore::All);
  return std::exchange(collected_, {});
}

PairuItem* PairuItem::FindReachable() { return explore(Explore::AnyKind) ? found_.get() : nullptr; }

}  // namespace PairuGame
