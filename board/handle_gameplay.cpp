#include "board/handle_gameplay.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "board/board_shuffle.h"
#include "board/pairu_item.h"
#include "board/ratio_rule.h"
#include "game/game_manager.h"
#include "game/play_listener.h"
#include "platform/box_collider.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/rect_transform.h"

namespace PairuGame {

namespace {

// A grid this large is a typing slip in a template, not a level; making it would stall the
// scene for seconds.
constexpr long long kMaxTiles = 4096;
// Colliders a little smaller than the pitch, so that a free cell's centre is never inside one.
constexpr float kColliderShare = 0.9f;
// Fixed ticks of 0.02 s summed in floats fall a hair short of round figures (five ticks make
// 0.099999994 s): without this slack every 0.1 s show-up step would take six ticks, not five.
constexpr float kClockSlack = 1e-4f;

std::string shortest(float v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

}  // namespace

void HandleGameplay::applyTemplate(const LevelTemplate& level) {
  Mode = level.Mode;
  _ArcadeGravityDirection = level._ArcadeGravityDirection;
  ArcadeExplosionItems = level.ArcadeExplosionItems;
  ArcadeExplosionItemsLockedCouple = level.ArcadeExplosionItemsLockedCouple;
  matrixSize = level.matrixSize;
  maxTypeOfItems = level.maxTypeOfItems;
  timer = level.timer;
  sizeOfItem = level.sizeOfItem;
  isAutoSearch = level.isAutoSearch;
  timeb4Search = level.timeb4Search;
  rowItems = level.rowItems;
  columnItem = level.columnItem;
  showUpDelay = level.showUpDelay;
  minPoint = level.minPoint;
  maxPoint = level.maxPoint;
  if (!level.itemSprites.empty()) itemSprites = level.itemSprites;
}

// ---- layout -----------------------------------------------------------------------------

void HandleGameplay::onCreate() {
  Instance = this;
  if (auto* gm = play_.game.get()) gm->SetBoard(*this);
  gridLayout = object().getComponent<engine::GridLayout>();
  engine::Object& holder = engine().createObject("emptyHolder", &object());
  holder.setLocalScale({1, 1, 1});
  emptyHolder = &holder;
  CheckRatioScreen();
  const BoardLayout::Grid grid = BoardLayout::choose(matrixSize, rowItems, columnItem, sizeOfItem);
  long long count = (long long)std::max(grid.cols, 0) * std::max(grid.rows, 0);
  if (count > kMaxTiles) {
    engine::Log::error("The board of " + std::to_string(grid.rows) + " x " + std::to_string(grid.cols) +
                       " cells is too large to make; no tiles are made");
    count = 0;
  }
  if (count > 0) {
    layout_.setGrid(grid);
    if (auto* gl = gridLayout.get()) {
      gl->setCellSize({grid.cellSize, grid.cellSize});
      gl->setConstraintCount(grid.cols);
    }
    makeTiles(int(count), grid.cellSize);
  }
  Points.clear();
  listHalf.clear();
  listFull.clear();
  pairuItems.clear();
  std::vector<PairuItem*> found;
  object().getComponentsInChildren(found);
  for (PairuItem* tile : found) pairuItems.emplace_back(tile);
  EffectContainer = &engine().createObject("EffectContainer");
}

void HandleGameplay::makeTiles(int count, float cell) {
  if (!pairuObj) {
    engine::Log::error("The board has no tile template; no tiles are made");
    return;
  }
  const engine::Vec3 at = object().position();
  for (int k = 0; k < count; ++k) {
    engine::Object& tile = engine().instantiate(pairuObj, at, &object());
    tile.setLocalScale({1, 1, 1});
    if (auto* rt = tile.getComponent<engine::RectTransform>()) rt->setSizeDelta({cell, cell});
    if (auto* box = tile.getComponent<engine::BoxCollider2D>())
      box->size = {cell * kColliderShare, cell * kColliderShare};
    if (auto* item = tile.getComponent<PairuItem>()) {
      item->setPlay(play_);
      item->boardIndex_ = int(tilesMade_.size());
      tilesMade_.emplace_back(item);
    }
  }
}

void HandleGameplay::CheckRatioScreen() {
  const auto& device = engine().device();
  const float r = aspectRatio(device.screenWidth, device.screenHeight);
  engine::Log::info("Aspect Ratio:" + shortest(r));
  const AspectRow row = aspectRowFor(r);
  if (row.label.empty()) return;
  engine::Log::info(std::string(row.label));
  if (row.popUp) SettingPopUp(row.popUp->y1, row.popUp->y2, 1.0f);
  if (row.portraitBaseSize) SetSizeItemPortrait(*row.portraitBaseSize);
  if (row.changesColumns) SetColumnItem();
}

void HandleGameplay::SettingPopUp(float y1, float y2, float sizePopUP) {
  const std::pair<const char*, float> panels[] = {{"PopUp1", y1}, {"PopUp2", y2}};
  for (auto [name, y] : panels) {
    engine::Object* panel = engine().find(name);
    if (!panel) continue;
    if (auto* rt = panel->getComponent<engine::RectTransform>()) rt->setAnchoredPosition({0, y});
    panel->setLocalScale({sizePopUP, sizePopUP, 0});
  }
}

void HandleGameplay::SetSizeItemPortrait(float size) {
  sizeOfItem = portraitItemSize(rowItems, sizeOfItem, size);
}

void HandleGameplay::SetColumnItem() { columnItem = columnsAfterSetColumnItem(rowItems, columnItem); }

void HandleGameplay::SetSizeItemLandscapeLeft(float size) {
  sizeOfItem = portraitItemSize(columnItem, sizeOfItem, size);
}

void HandleGameplay::SetRowItem() { rowItems = columnsAfterSetColumnItem(columnItem, rowItems); }

void HandleGameplay::SpawnEmptyObject() {
  engine::Object* holder = emptyHolder.get();
  if (!emptySprite || !holder) return;
  for (auto& ref : pairuItems) {
    PairuItem* tile = ref.get();
    if (!tile) continue;
    engine::Object& marker = engine().instantiate(emptySprite, tile->object().position(), holder);
    marker.setLocalScale({1, 1, 1});
    if (auto* rt = marker.getComponent<engine::RectTransform>()) {
      rt->setSizeDelta({cellSize(), cellSize()});
      // The holder is no rectangle, so the marker's anchored position is its local position.
      rt->setAnchoredPosition(marker.localPosition().xy());
    }
  }
}

void HandleGameplay::captureCellReference() {
  PairuItem* first = tilesMade_.empty() ? nullptr : tilesMade_.front().get();
  layout_.capture(first ? &first->object() : nullptr, gridLayout.get());
}

std::optional<CellFrame> HandleGameplay::cellFrame() {
  captureCellReference();
  return layout_.frame(object());
}

std::pair<int, int> HandleGameplay::cellOf(engine::Vec2 world) {
  auto f = cellFrame();
  return f ? BoardLayout::cellOf(*f, world) : std::pair<int, int>{0, 0};
}

PairuItem* HandleGameplay::tileAt(int r, int c) {
  auto f = cellFrame();
  if (!f) return nullptr;
  const engine::Vec2 want = f->centre(r, c);
  PairuItem* best = nullptr;
  float bestDistance = f->pitch / 2;
  for (auto& ref : pairuItems) {
    PairuItem* tile = ref.get();
    if (!tile) continue;
    const float d = engine::Vec2::distance(tile->centre(), want);
    if (d <= bestDistance && (!best || d < bestDistance)) {
      best = tile;
      bestDistance = d;
    }
  }
  return best;
}

// ---- the board's model, which the link searches and gravity read ----------------------------

float HandleGameplay::searchPitch() {
  if (distance2items > 0) return distance2items;
  // Before the layout is measured (a tap in the first second) the cells' own pitch stands in.
  auto frame = cellFrame();
  return frame ? frame->pitch : 0;
}

const LinkGrid& HandleGameplay::linkGrid() {
  BoardModel::Stand stand;
  stand.version = modelVersion_;
  stand.position = object().position();
  stand.scale = object().lossyScale();
  // While the grid still lays the tiles out, any frame may have moved them.
  auto* grid = gridLayout.get();
  stand.layoutFrame = grid && grid->isLive() ? engine().frameCount() : -1;
  if (model_.stale(stand)) model_.rebuild(stand, cellFrame(), tilesMade_);
  model_.setReach(minPoint, maxPoint, searchPitch());
  return model_.grid();
}

PairuItem* HandleGameplay::tileNumbered(int i) const {
  return i >= 0 && size_t(i) < tilesMade_.size() ? tilesMade_[size_t(i)].get() : nullptr;
}

PairuItem* HandleGameplay::rayQuery(engine::Vec2 origin, engine::Vec2 direction) {
  auto hit = linkGrid().cast(origin, direction);
  return hit ? tileNumbered(hit->tile) : nullptr;
}

// ---- start, play and the fixed tick -----------------------------------------------------

void HandleGameplay::onStart() {
  startRoutine(disable());
  RandomItem();
  RandomPosition();
}

void HandleGameplay::IPlay() {
  if (auto* gm = play_.game.get()) gm->SetTimeLimit(timer);
  // The bounds are taken once: a second start (the driver started again) must not take them
  // from whatever tiles are first and last by then.
  if (!boundsTaken_ && !pairuItems.empty()) {
    boundsTaken_ = true;
    if (auto* first = pairuItems.front().get()) minPoint = first->centre();
    if (auto* last = pairuItems.back().get()) maxPoint = last->centre();
  }
  // A reshuffle before play worked with the template's stored bounds and may have found no
  // joinable pair; with the true bounds the board gets another free try.
  if (recheckAtPlay_) {
    recheckAtPlay_ = false;
    if (!anyEnabledTileJoinable(false)) Swap();
  }
}

void HandleGameplay::fixedTick(float dt) {
  timeShowUp += dt;
  if (allowShowup && timeShowUp + kClockSlack >= showUpDelay) showUpStep();
  auto* gm = play_.game.get();
  if (!gm || gm->State != GameManager::GameState::Playing) return;
  ArcadeMode();
  autoSearchTick(dt);
}

void HandleGameplay::showUpStep() {
  timeShowUp = 0;
  const int count = int(tilesMade_.size());
  for (int k : {i, count - 1 - i})
    if (k >= 0 && k < count)
      if (auto* tile = tilesMade_[size_t(k)].get()) tile->ShowUp();
  i += 1;
  if (i >= count / 2) {
    allowShowup = false;
    announce(engine(), &IPlayListener::IBoardShown);
  }
}

void HandleGameplay::ShowupPairu() {
  for (auto& ref : pairuItems)
    if (auto* tile = ref.get()) {
      timeShowUp = 0;
      tile->ShowUp();
    }
}

void HandleGameplay::autoSearchTick(float dt) {
  if (!isAllowSearch) return;
  timeSearchCounting += dt;
  if (timeSearchCounting + kClockSlack >= timeb4Search) {
    CheckHint();
    isAllowSearch = false;
  }
}

std::vector<PairuItem*> HandleGameplay::enabledTiles() const {
  std::vector<PairuItem*> out;
  out.reserve(pairuItems.size());
  for (auto& ref : pairuItems)
    if (auto* tile = ref.get(); tile && tile->enabled()) out.push_back(tile);
  return out;
}

void HandleGameplay::takeOffUndealt(PairuItem& tile) {
  std::erase_if(pairuItems, [&](const engine::Ref<PairuItem>& r) { return r.get() == &tile || !r; });
  if (startItem.get() == &tile) startItem = nullptr;
  if (hint1.get() == &tile) hint1 = nullptr;
  if (hint2.get() == &tile) hint2 = nullptr;
  if (auto* c = tile.collider()) c->setEnabled(false);
  if (auto* b = tile.object().getComponent<engine::Button>()) b->setEnabled(false);
  // The object stays (hidden), so that a grid still laying out does not close the gap.
  for (auto& child : tile.object().children()) child->setActive(false);
  tile.setEnabled(false);
  tileLeft(tile);
}

// ---- the deal ---------------------------------------------------------------------------

void HandleGameplay::RandomItem() {
  DealRules rules;
  rules.mode = Mode;
  rules.tileCount = int(pairuItems.size());
  rules.maxTypeOfItems = maxTypeOfItems;
  rules.lockedCouples = ArcadeExplosionItemsLockedCouple;
  rules.explosionItems = ArcadeExplosionItems;
  TileDeal::randomItem(rules, itemSprites, listHalf, listFull);
}

void HandleGameplay::RandomPosition() {
  const std::vector<Item> mixed = TileDeal::mix(listFull, int(pairuItems.size()));
  std::vector<PairuItem*> undealt;
  for (size_t k = 0; k < pairuItems.size(); ++k) {
    PairuItem* tile = pairuItems[k].get();
    if (!tile) continue;
    if (k < mixed.size())
      tile->Init(mixed[k].sprite, mixed[k].ID, mixed[k].isLocked, mixed[k].isExplosion);
    else
      undealt.push_back(tile);
  }
  if (!undealt.empty()) {
    // An odd tile count (or no pictures) leaves cells without an entry; a tile without a kind
    // could never be joined, so it does not take part.
    engine::Log::error("The deal holds " + std::to_string(mixed.size()) + " tiles for " +
                       std::to_string(pairuItems.size()) + " cells; " + std::to_string(undealt.size()) +
                       " cells stay empty");
    for (PairuItem* tile : undealt) takeOffUndealt(*tile);
  }
  allowShowup = true;
  dealt_ = true;
}

// ---- hints, reshuffle and the availability check ----------------------------------------

std::vector<PairuItem*> HandleGameplay::boardTiles() const {
  std::vector<PairuItem*> out;
  out.reserve(pairuItems.size());
  for (auto& ref : pairuItems)
    if (auto* tile = ref.get()) out.push_back(tile);
  return out;
}

bool HandleGameplay::anyEnabledTileJoinable(bool logNames) {
  partnerScan_.start(linkGrid());
  for (PairuItem* tile : enabledTiles()) {
    if (logNames) engine::Log::info(tile->object().name());
    if (partnerScan_.mayHavePartner(tile->boardIndex()) && tile->CheckHint(false)) return true;
  }
  return false;
}

bool HandleGameplay::markFirstJoinablePair() {
  const std::vector<PairuItem*> tiles = enabledTiles();
  for (PairuItem* tile : tiles) tile->ResetAnim();
  partnerScan_.start(linkGrid());
  for (PairuItem* tile : tiles) {
    engine::Log::info(tile->object().name());
    if (partnerScan_.mayHavePartner(tile->boardIndex()) && tile->CheckHint(true)) return true;
  }
  return false;
}

void HandleGameplay::CheckHint() {
  if (markFirstJoinablePair()) return;
  startItem = nullptr;
  engine::Log::info("No Item Available, Swap for free");
  Swap();
}

bool HandleGameplay::reshuffleOnce() {
  for (PairuItem* tile : enabledTiles())
    if (auto* a = tile->anim.get()) {
      a->setTrigger("swap");
      a->setBool("ispicked", false);
    }
  const std::vector<PairuItem*> tiles = boardTiles();
  BoardShuffle::deal(tiles, TileDeal::redeal(BoardShuffle::collect(tiles)));
  return anyEnabledTileJoinable(true);
}

void HandleGameplay::Swap() {
  announce(engine(), &IPlayListener::IReshuffle);
  const std::vector<PairuItem*> tiles = enabledTiles();
  // Passes are bounded: on a board where no arrangement joins a pair the original endless
  // repeat would hang the game, and on a nearly empty one luck may take long.
  bool joinable = false;
  const bool pairsPossible = BoardShuffle::canAnyPairForm(tiles);
  for (int pass = 0; pairsPossible && pass < kMaxSwapPasses && !joinable; ++pass) joinable = reshuffleOnce();
  if (pairsPossible && !joinable) {
    joinable = BoardShuffle::placeJoinablePair(tiles);
    engine::Log::info(joinable ? "Reshuffle: a joinable pair was placed by hand"
                               : "Reshuffle: no two cells of this board can be joined");
  }
  startItem = nullptr;
  if (joinable || tiles.empty()) return;
  auto* gm = play_.game.get();
  const bool playing = gm && gm->State == GameManager::GameState::Playing;
  // Before play the bounds are the template's, so a failed placement gets another try when
  // play starts; a board no arrangement can help is left for play, where the player's first
  // hint or swap (or the automatic hint) settles it.
  if (!playing && pairsPossible) recheckAtPlay_ = true;
  if (playing && !pairsPossible) giveUpUnjoinable();
}

void HandleGameplay::giveUpUnjoinable() {
  const std::vector<PairuItem*> tiles = enabledTiles();
  // No kind has two tiles left (a lone locked tile whose partners were joined with each
  // other, say): nothing can ever be joined, and no swap can change that. Keeping the player
  // on such a board would leave no way out, so the level ends as cleared, without points for
  // the tiles nobody joined.
  engine::Log::info("No pair can be joined any more: " + std::to_string(tiles.size()) +
                    " unmatched tiles leave the board");
  for (PairuItem* tile : tiles) tile->Dismiss();
}

void HandleGameplay::RemovePairu(PairuItem& item) {
  auto it = std::find_if(pairuItems.begin(), pairuItems.end(),
                         [&](const engine::Ref<PairuItem>& r) { return r.get() == &item; });
  // A tile leaves once; a second removal must not complete the level again.
  if (it == pairuItems.end()) return;
  pairuItems.erase(it);
  auto* gm = play_.game.get();
  if (pairuItems.empty() && gm) gm->Success();
  if (Mode == GameMode::TimeChallenge && gm) gm->RestartClock();
  timeSearchCounting = 0;
  isAllowSearch = isAutoSearch;
}

void HandleGameplay::CheckAvailableItems() { startRoutine(CheckAvailableItemCo()); }

engine::Routine HandleGameplay::CheckAvailableItemCo() {
  co_await engine::wait(1.0);
  if (pairuItems.empty()) co_return;
  if (anyEnabledTileJoinable(false)) co_return;
  auto* gm = play_.game.get();
  if (!gm) co_return;
  // A level already won or lost is not lost again (twice the game over, the mode reset after
  // running out of time).
  if (gm->levelEnded()) co_return;
  // When no kind has two tiles left no swap can help and no player could have done better:
  // the board ends as cleared whatever the stock, rather than costing a swap to find that out
  // or, with none left, losing the level.
  if (!BoardShuffle::canAnyPairForm(enabledTiles())) {
    giveUpUnjoinable();
    co_return;
  }
  gm->CantLink();
}

engine::Routine HandleGameplay::disable() {
  co_await engine::wait(1.0);
  captureCellReference();
  layout_.freeze();
  if (pairuItems.size() >= 2)
    if (auto* a = pairuItems[0].get(), *b = pairuItems[1].get(); a && b)
      distance2items = engine::Vec2::distance(a->centre(), b->centre());
  if (auto* grid = gridLayout.get()) grid->setEnabled(false);
  SpawnEmptyObject();
  if (anyEnabledTileJoinable(true)) co_return;
  Swap();
}

// ---- arcade rules -----------------------------------------------------------------------

void HandleGameplay::ArcadeMode() {
  switch (_ArcadeGravityDirection) {
    case ArcadeGravityDirection::Up: Gravity({0, 1}); break;
    case ArcadeGravityDirection::Down: Gravity({0, -1}); break;
    case ArcadeGravityDirection::Right: Gravity({1, 0}); break;
    case ArcadeGravityDirection::Left: Gravity({-1, 0}); break;
    case ArcadeGravityDirection::None: break;
  }
}

void HandleGameplay::Gravity(engine::Vec2 d) {
  const float p = distance2items;
  // Until the pitch is measured (play may start within the first second on a small board)
  // every target would be the blocker's own cell, and the tiles would pile onto each other.
  if (!(p > 0)) return;
  const LinkGrid& grid = linkGrid();
  // Tiles move in their movers' own ticks, after this one: the model stands still meanwhile.
  for (PairuItem* tile : boardTiles()) {
    const engine::Vec3 pos = tile->object().position();
    engine::Vec3 target = pos;
    const auto hit = grid.cast(pos.xy(), d);
    if (PairuItem* met = hit ? tileNumbered(hit->tile) : nullptr) {
      const engine::Vec3 blocker = met->object().position();
      target = {blocker.x - d.x * p, blocker.y - d.y * p, blocker.z};
    } else if (d.y > 0) {
      target.y = minPoint.y;
    } else if (d.y < 0) {
      target.y = maxPoint.y;
    } else if (d.x > 0) {
      target.x = maxPoint.x;
    } else {
      target.x = minPoint.x;
    }
    tile->MoveNewPosition(target);
  }
}

// The explosion goes off on the next frame and takes the kind as it stands then, not the
// tiles that held it when it was set off: a reshuffle in between (a swap pressed in the same
// frame) moves kinds to other tiles, and clearing the old tiles would take tiles of other
// kinds and leave kinds that can never pair.
void HandleGameplay::CheckExplosion(int id, engine::Vec3 pos) {
  // The position plays no part in the rule; the blast is drawn and heard there.
  announce(engine(), &IPlayListener::IExplosion, pos, id);
  startRoutine(ExplosionCo(id));
}

engine::Routine HandleGameplay::ExplosionCo(int id) {
  co_await engine::wait(0.0);
  // Cleared tiles are skipped: the partner of the pair that set it off, or a tile cleared by
  // an earlier explosion of the same kind.
  for (PairuItem* tile : enabledTiles())
    if (tile->enabled() && tile->ID == id) tile->Correct(true);
}

}  // namespace PairuGame
