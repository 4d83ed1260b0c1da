/*
 * Turns taps into a selection, a wrong pick or a joined pair, and answers the board's questions
 * about links. A second tap on an equal ID goes from Pick through CheckCollide and searchLink to
 * settle, which calls the Correct overload taking a segment count, and that one clears or unlocks
 * both tiles. Hints and partner tests run other searches but end in the same settle, told apart by
 * its flags. These searches share the tile's scratch, so the corners of a found path must be used
 * before this tile searches again. Being disabled is what marks a tile as cleared.
 */
#include "board/pairu_item.h"

#include <algorithm>

#include "board/handle_gameplay.h"
#include "board/moving.h"
#include "board/search_code.h"
#include "game/game_manager.h"
#include "game/play_listener.h"
#include "platform/log.h"

namespace PairuGame {

namespace {

// The animator's flag and trigger names, made once: the board resets every tile before a hint.
const std::string kIsPicked = "ispicked", kShowUp = "showup", kReset = "reset", kHint = "hint",
                  kCorrect = "correct";

void show(const engine::Ref<engine::Object>& obj, bool shown) {
  if (auto* o = obj.get()) o->setActive(shown);
}

}  // namespace

// ---- life of the tile -------------------------------------------------------------------

void PairuItem::onCreate() {
  anim = object().getComponent<engine::Animator>();
  collider_ = object().getComponent<engine::BoxCollider2D>();
  button_ = object().getComponent<engine::Button>();
  mover_ = object().getComponent<Moving>();
}

void PairuItem::setPlay(const PlayContext& play) {
  play_ = play;
  // Looks the mover up afresh instead of using mover_, which stays empty until onCreate has run.
  if (auto* mover = object().getComponent<Moving>()) mover->setPlay(play);
}

void PairuItem::onStart() {
  for (auto& run : scratch_.runs) {
    run.clear();
    run.reserve(kMaxRun + 4);  // refilled by every search, never reallocated
  }
  showBox(normalSprite);
  show(pickedEffect, false);
  show(correctEffect, false);
}

int PairuItem::boxStyle() const { return engine().store().getInt("Box", 0); }

void PairuItem::showBox(const std::vector<std::string>& looks) {
  auto* box = imageBox.get();
  if (!box || looks.empty()) return;
  // The stored style is held to the looks this tile has: with 3 looks, a stored 5 shows look 2 and
  // a stored -1 shows look 0. The empty list was turned away above, so the upper bound is never
  // negative.
  const int style = std::clamp(boxStyle(), 0, int(looks.size()) - 1);
  box->sprite = looks[size_t(style)];
}

engine::Vec2 PairuItem::centre() const { return object().position().xy(); }

// The lock has no flag of its own: the active state of lockedObj is the state, so hiding that
// object is what unlocks the tile. A tile without one counts as unlocked.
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
  // Told last, so that the board finds the new ID, picture, lock and explosion state already in
  // place.
  if (auto* board = play_.board.get()) board->tileDealt(*this);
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
    // The target goes in before the mover is enabled, so no tick can slide the tile toward an old
    // one.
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
  // A level lost (or won) keeps its outcome: pairs joined after the clock ran out must not
  // turn a lost level into a cleared one.
  if (auto* gm = play_.game.get(); gm && gm->levelEnded()) return;
  PairuItem* start = startTile();
  if (!start) {
    board->startItem = this;
    Picked();
    announce(engine(), &IPlayListener::ITilePicked);
    return;
  }
  // A second tap on the selected tile drops the selection and still counts as a wrong pick. Null
  // is passed because there is no second tile to let go.
  if (start == this) {
    board->startItem = nullptr;
    wrongPick(nullptr);
    return;
  }
  if (start->ID == ID) {
    // CheckCollide reads the selection from the board again, so startItem must stay set until it
    // returns.
    CheckCollide();
  } else {
    wrongPick(start);
  }
  // Clearing the tile calls Picked, which raises this flag again; it is lowered here while the
  // picked box and effect stay on. After a wrong pick it is already down.
  if (auto* a = anim.get()) a->setBool(kIsPicked, false);
  board->startItem = nullptr;
}

PairuItem* PairuItem::linkTarget() const { return probeTarget_ ? probeTarget_ : startTile(); }

bool PairuItem::searchLink(PairuItem& target) {
  // A tap's search starts from cold caches: its code is asked for while the board's model is read.
  prefetchSearchCode();
  auto* board = play_.board.get();
  if (!board || boardIndex_ < 0) return false;
  const LinkGrid& grid = board->linkGrid();
  // The path starts at this tile, the one tapped second, and ends at the target. Correct draws its
  // points in that same order. With both flags false, settle joins the pair unless a probe is
  // running.
  return settle(LinkSearch::player(grid, boardIndex_, target.boardIndex_, scratch_), false, false);
}

bool PairuItem::CanLink(PairuItem& first) {
  if (&first == this || isCleared() || first.isCleared() || first.ID != ID) return false;
  // While this is set, settle only reports a found path. It must be null again afterwards, or the
  // next real tap would find its link and join nothing.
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
  // By now both tiles have been cleared or had their locks opened, since settle does that inside
  // the search.
  if (auto* gm = play_.game.get()) gm->PairJoined();
}

// Leaves the board's startItem alone; Pick resets it around this call.
void PairuItem::wrongPick(PairuItem* selection) {
  if (selection) selection->UnPicked();
  UnPicked();
  if (auto* gm = play_.game.get()) gm->WrongPick();
  announce(engine(), &IPlayListener::IWrongPick, std::ref(*this), selection);
}

void PairuItem::Correct(int numberLine) {
  auto* board = play_.board.get();
  if (!board) return;
  announce(engine(), &IPlayListener::IPairJoined);
  board->Points.clear();
  board->CheckAvailableItems();
  // Fetched before anything is cleared, because startTile returns null for a cleared tile.
  PairuItem* start = startTile();
  board->Points.push_back(centre());
  // Adds one corner fewer than there are segments: 3 segments add corners 0 and 1, making four
  // points with the two centres, while 1 segment adds none and leaves two points.
  for (int k = 0; k + 1 < numberLine && k + 1 < kLinkSegments; ++k)
    board->Points.push_back(scratch_.corners[size_t(k)]);
  board->Points.push_back(start ? start->centre() : centre());
  board->numberLine = numberLine;
  if (board->LineEffect) engine().instantiate(board->LineEffect, engine::Vec3{0, 0, 0});
  // The selected tile goes first. If its explosion has already cleared this tile, the second call
  // returns at once.
  if (start) start->Correct(false);
  Correct(false);
}

void PairuItem::Correct(bool force) {
  // A tile is cleared once: an explosion that reaches a tile already cleared does nothing.
  if (isCleared()) return;
  // A join only opens a lock: the tile stays on the board with its ID and needs another join to
  // go. A forced clear skips this and removes a locked tile outright.
  if (!force && isLocked()) {
    if (UnlockFX) engine().instantiate(UnlockFX, object().position(), &object());
    announce(engine(), &IPlayListener::ITileUnlocked);
    show(lockedObj, false);
    // Comes after the lock is hidden, so the board sees the tile as unlocked.
    if (auto* board = play_.board.get()) board->tileDealt(*this);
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
  if (board) board->tileLeft(*this);
  if (board && isExplosive()) board->CheckExplosion(ID, object().position());
  // From here isCleared is true; the object itself stays until DisableAnimator destroys it.
  setEnabled(false);
}

// Unlike Correct, this shows no floating text, sets off no explosion and takes a locked tile
// without opening it first.
void PairuItem::Dismiss() {
  if (isCleared()) return;
  if (auto* board = play_.board.get()) board->RemovePairu(*this);
  clearAsTaken();
}

// Does not call RemovePairu; Dismiss does that beforehand.
void PairuItem::clearAsTaken() {
  Picked();
  if (auto* a = anim.get()) a->setTrigger(kCorrect);
  if (auto* c = collider_.get()) c->setEnabled(false);
  if (auto* board = play_.board.get()) board->tileLeft(*this);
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
    // A hint is called off only when both its tiles still exist and this tile is neither of them.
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

LinkGoal PairuItem::goal(bool checkHint) {
  // With no target the goal holds tile -1, which runSegment turns away before searching.
  if (!checkHint) {
    PairuItem* target = linkTarget();
    return {LinkGoal::Kind::Tile, target ? target->boardIndex_ : -1};
  }
  switch (mode_) {
    case Explore::All: return {LinkGoal::Kind::EveryOfKind, -1, &collected_};
    case Explore::AnyKind: return {LinkGoal::Kind::AnyKind};
    case Explore::Partner: break;
  }
  return {LinkGoal::Kind::SameKind};
}

bool PairuItem::settle(const std::optional<LinkPath>& path, bool checkHint, bool isSearch) {
  auto* board = play_.board.get();
  if (!path || !board) return false;
  if (checkHint) {
    // Kept for FindPartner and FindReachable, which read found_ once the search is over.
    PairuItem* met = board->tileNumbered(path->to);
    found_ = met;
    if (isSearch && met) {
      SetHint();
      met->SetHint();
      board->hint1 = this;
      board->hint2 = met;
    }
    return true;
  }
  if (probeTarget_) return true;  // a probe: found, and nothing is joined
  // The segment count is an int, which selects the overload that joins the pair; a bool would
  // select the one that clears a single tile.
  Correct(path->segments);
  return true;
}

// Levels 2 and 3 continue from the run the level before left in scratch_, so CheckLine1,
// CheckLine2 and CheckLine3 depend on being called in that order, with no other search on this
// tile between them.
bool PairuItem::runSegment(int level, engine::Vec2 direction, bool checkHint, bool isSearch) {
  auto* board = play_.board.get();
  if (!board || boardIndex_ < 0) return false;
  const LinkGoal g = goal(checkHint);
  if (!checkHint && g.tile < 0) return false;
  const LinkGrid& grid = board->linkGrid();
  return settle(LinkSearch::segment(grid, boardIndex_, g, level, direction, scratch_), checkHint, isSearch);
}

bool PairuItem::CheckLine1(engine::Vec2 direction, bool checkHint, bool isSearch) {
  return runSegment(1, direction, checkHint, isSearch);
}

bool PairuItem::CheckLine2(engine::Vec2 direction, bool checkHint, bool isSearch) {
  return runSegment(2, direction, checkHint, isSearch);
}

bool PairuItem::CheckLine3(engine::Vec2 direction, bool checkHint, bool isSearch) {
  return runSegment(3, direction, checkHint, isSearch);
}

// The quick answer leaves found_ untouched, so a caller that needs the partner itself must use
// FindPartner. With isSearch the full exploration runs, because marking the hint needs the tile it
// reached.
bool PairuItem::CheckHint(bool isSearch) {
  auto* board = play_.board.get();
  if (!board || boardIndex_ < 0) return false;
  const LinkGrid& grid = board->linkGrid();
  // Asked only whether a partner exists, the search may answer from its quick scan.
  if (!isSearch && mode_ == Explore::Partner) return LinkSearch::hasPartner(grid, boardIndex_, scratch_);
  return settle(LinkSearch::explore(grid, boardIndex_, goal(true), scratch_), true, isSearch);
}

// The mode is passed through mode_, where goal reads it, and is put back to Partner at the end;
// otherwise a later CheckHint would search for the wrong tiles. Results of the previous
// exploration are dropped first.
bool PairuItem::explore(Explore mode) {
  mode_ = mode;
  found_ = nullptr;
  collected_.clear();
  auto* board = play_.board.get();
  bool any = false;
  if (board && boardIndex_ >= 0)
    any = settle(LinkSearch::explore(board->linkGrid(), boardIndex_, goal(true), scratch_), true, false);
  mode_ = Explore::Partner;
  return any;
}

PairuItem* PairuItem::FindPartner() { return explore(Explore::Partner) ? found_.get() : nullptr; }

std::vector<PairuItem*> PairuItem::AllPartners() {
  // The return value is ignored: this mode has no tile that ends the search, and what it meets is
  // gathered in collected_.
  explore(Explore::All);
  std::vector<PairuItem*> out;
  if (auto* board = play_.board.get())
    for (int i : collected_)
      if (PairuItem* tile = board->tileNumbered(i)) out.push_back(tile);
  return out;
}

PairuItem* PairuItem::FindReachable() { return explore(Explore::AnyKind) ? found_.get() : nullptr; }

}  // namespace PairuGame
