#pragma once
// The board of one level, which is also that level's template: it waits inactive in the play
// scene with the designer's fields until the mode object switches it on. Then it fits itself
// to the screen, makes one tile per cell, deals the pictures, reveals them, and during play
// keeps its tile list, hints, reshuffles, the check that some pair is still joinable, and the
// arcade rules (gravity, explosions).
#include <optional>
#include <string>
#include <vector>

#include "board/board_layout.h"
#include "board/board_model.h"
#include "board/level_template.h"
#include "board/link_grid.h"
#include "board/partner_scan.h"
#include "board/tile_deal.h"
#include "game/game_mode.h"
#include "game/i_listener.h"
#include "game/play_context.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/grid_layout.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace PairuGame {

class PairuItem;

class HandleGameplay : public engine::Component, public IListener {
 public:
  using MatrixSize = PairuGame::MatrixSize;
  using ArcadeGravityDirection = PairuGame::ArcadeGravityDirection;

  /// One dealt tile, copied on every read and write.
  using Item = DealItem;

  static inline engine::Ref<HandleGameplay> Instance;

  // Designer fields (the defaults are a fresh template's) and the board's runtime state.
  GameMode Mode = GameMode::ClassicEasy;
  ArcadeGravityDirection _ArcadeGravityDirection = ArcadeGravityDirection::Up;
  int ArcadeExplosionItems = 2;
  int ArcadeExplosionItemsLockedCouple = 1;
  MatrixSize matrixSize = MatrixSize::Custom;
  int maxTypeOfItems = 30;
  engine::Prefab pairuObj;  ///< the tile copied into every cell
  float timer = 300.f;
  float sizeOfItem = 35.f;
  bool isAutoSearch = true;
  float timeb4Search = 10.f;
  int rowItems = 7;
  int columnItem = 12;
  engine::Vec2 minPoint;  ///< centre of the first (top-left) cell, taken when play starts
  engine::Vec2 maxPoint;  ///< centre of the last (bottom-right) cell
  engine::Ref<engine::GridLayout> gridLayout;
  engine::Ref<PairuItem> startItem;  ///< the tile picked first and not yet paired
  engine::Prefab emptySprite;        ///< the empty-cell marker placed under every cell
  std::vector<std::string> itemSprites;
  std::vector<engine::Ref<PairuItem>> pairuItems;  ///< tiles still on the board, in cell order
  float showUpDelay = 0.1f;
  std::vector<engine::Vec2> Points;  ///< corners of the last link, from the second tile to the first
  int numberLine = 0;                ///< segments of the last link
  engine::Ref<engine::Object> EffectContainer;
  engine::Prefab LineEffect;
  float distance2items = 0;  ///< cell pitch in world units, measured one second after start
  engine::Ref<PairuItem> hint1, hint2;

  /// Copies the designer fields of `level`.
  void applyTemplate(const LevelTemplate& level);
  /// The driver this board plays for, handed over by the scene builder before the board
  /// comes to life; the board adds itself and hands the context to its tiles and effects.
  void setPlay(const PlayContext& play) { play_ = {play.game, this}; }

  // Layout
  void CheckRatioScreen();
  void SettingPopUp(float y1, float y2, float sizePopUP);
  void SetSizeItemPortrait(float size);
  void SetColumnItem();
  void SetSizeItemLandscapeLeft(float size);
  void SetRowItem();
  void SpawnEmptyObject();

  // Deal and show-up
  void RandomItem();
  void RandomPosition();
  void ShowupPairu();

  // Hints, reshuffle, availability
  void CheckHint();
  /// The hint's pass: every tile's mark taken off, then each tile asked in board order (its
  /// name logged) until one can be linked, which lights it and its partner. False when no
  /// tile can be, before the reshuffle the hint then makes.
  bool markFirstJoinablePair();
  /// Whether any tile still in play can be linked, asking each in board order (its name
  /// logged with `logNames`), as the check after a join and the reshuffle do.
  bool anyEnabledTileJoinable(bool logNames);
  void Swap();
  void RemovePairu(PairuItem& item);
  void CheckAvailableItems();
  engine::Routine CheckAvailableItemCo();
  engine::Routine disable();

  // Arcade rules
  void ArcadeMode();
  void Gravity(engine::Vec2 direction);
  void CheckExplosion(int id, engine::Vec3 pos);
  /// Clears, on the next frame, every tile then on the board of kind `id`.
  engine::Routine ExplosionCo(int id);

  void IPlay() override;

  // Beyond the game's own operations: the grid as made, and the ray query tiles search with.
  int gridRows() const { return layout_.grid().rows; }
  int gridColumns() const { return layout_.grid().cols; }
  float cellSize() const { return layout_.grid().cellSize; }
  /// The grid layout has let go of the tiles: each stays on its cell unless gravity moves it.
  bool layoutFrozen() const { return layout_.frozen(); }
  /// Every tile the board made, in cell order, cleared ones included while they exist.
  const std::vector<engine::Ref<PairuItem>>& tilesMade() const { return tilesMade_; }
  /// Where the cells lie in the world, once the layout has placed the tiles.
  std::optional<CellFrame> cellFrame();
  /// The tile still on the board whose centre is nearest cell (r, c), within half a pitch.
  PairuItem* tileAt(int r, int c);
  /// The cell nearest a world point.
  std::pair<int, int> cellOf(engine::Vec2 world);
  /// The tile the 2D ray query meets first along a ray (see RayGrid); null for none.
  PairuItem* rayQuery(engine::Vec2 origin, engine::Vec2 direction);
  /// The board as the link searches see it, up to date (see LinkGrid). Tiles are numbered by
  /// their place in tilesMade().
  const LinkGrid& linkGrid();
  /// The tile numbered `i` in the board's model, or null when it is gone.
  PairuItem* tileNumbered(int i) const;
  // What tiles tell the board's model, which follows in place.
  /// A tile's kind or marks changed.
  void tileDealt(PairuItem& tile) { model_.dealt(tile); }
  /// A tile moved.
  void tileMoved(PairuItem& tile) { model_.moved(tile); }
  /// A tile stopped blocking links (its collider is off).
  void tileLeft(PairuItem& tile) { model_.left(tile); }
  /// Something else moved tiles or their colliders: the model reads every tile again.
  void tilesChanged() { ++modelVersion_; }
  /// Takes a tile off the board as if it had never been dealt (test fixtures).
  void takeOffUndealt(PairuItem& tile);
  /// True once the deal has run.
  bool dealt() const { return dealt_; }
  /// True once every tile has been revealed.
  bool shownUp() const { return dealt_ && !allowShowup; }
  /// Reshuffle passes tried before a joinable pair is placed by hand.
  static constexpr int kMaxSwapPasses = 24;

 protected:
  void onCreate() override;
  void onStart() override;
  void fixedTick(float dt) override;

 private:
  void makeTiles(int count, float cell);
  void captureCellReference();
  void showUpStep();
  void autoSearchTick(float dt);
  std::vector<PairuItem*> enabledTiles() const;
  std::vector<PairuItem*> boardTiles() const;
  bool reshuffleOnce();
  void giveUpUnjoinable();
  float searchPitch();

  bool isAllowSearch = false;
  float timeSearchCounting = 0;
  engine::Ref<engine::Object> emptyHolder;
  std::vector<Item> listHalf;
  std::vector<Item> listFull;
  float timeShowUp = 0;
  int i = 0;
  bool allowShowup = false;

  PlayContext play_;  ///< this board and its driver, handed to every tile made
  std::vector<engine::Ref<PairuItem>> tilesMade_;
  BoardLayout layout_;
  PartnerScan partnerScan_;  ///< kept for its buffers between passes
  bool dealt_ = false;
  bool recheckAtPlay_ = false;
  bool boundsTaken_ = false;
  BoardModel model_;
  long long modelVersion_ = 0;
};

}  // namespace PairuGame
