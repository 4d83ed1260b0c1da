#pragma once
// One tile of the board: a picture on a framed box that the player taps. It selects itself
// or tries a pair with the board's selection, searches for a link of at most three straight
// segments through free cells and the ring around the board, clears itself (or opens its
// lock) when joined, and leaves the scene when its clear animation ends.
#include <optional>
#include <string>
#include <vector>

#include "board/link_search.h"
#include "game/i_listener.h"
#include "game/play_context.h"
#include "platform/animator.h"
#include "platform/box_collider.h"
#include "platform/button.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/handle.h"
#include "platform/image.h"
#include "platform/math.h"
#include "platform/object.h"

namespace PairuGame {

class HandleGameplay;
class Moving;

class PairuItem : public engine::Component, public IListener {
  // Declared first: the search scratch fields below are the first levels of it.
  LinkScratch scratch_;

 public:
  int ID = 0;           ///< picture identity: two tiles pair when their IDs are equal
  std::string spriteX;  ///< the picture, kept so that a reshuffle can deal it again
  engine::Ref<engine::Image> itemImage;
  engine::Ref<engine::Image> imageBox;
  std::vector<std::string> normalSprite;  ///< box looks, by box style
  std::vector<std::string> pickedSprite;  ///< selected box looks, by box style
  engine::Ref<engine::Object> pickedEffect;
  engine::Ref<engine::Object> correctEffect;    ///< may be absent
  engine::Ref<engine::Object> explosionObject;  ///< active: the tile explodes when cleared
  engine::Ref<engine::Object> lockedObj;        ///< active: the tile is locked
  engine::Prefab UnlockFX;

  // Link search scratch, rewritten by every search on this tile (the search's own scratch).
  std::vector<engine::Vec2>& Line1 = scratch_.runs[0];  ///< free cells of the first segment, nearest first
  std::vector<engine::Vec2>& Line2 = scratch_.runs[1];  ///< free cells of the second segment from `point1`
  int& pointLine1 = scratch_.counts[0];
  int& pointLine2 = scratch_.counts[1];
  engine::Vec2& point1 = scratch_.corners[0];  ///< first corner being tried
  engine::Vec2& point2 = scratch_.corners[1];  ///< second corner being tried

  engine::Ref<engine::Animator> anim;

  void Init(const std::string& sprite, int id, bool isLocked, bool isExplosion);
  void ShowUp();
  /// The tap (button handler).
  void Pick();
  void Picked();
  void UnPicked();
  void ResetAnim();
  void SetHint();
  /// Runs the player's link search toward the board's selection and settles the outcome.
  void CheckCollide();
  /// The partner test: can this tile be joined to another of its ID? `isSearch` marks the pair.
  bool CheckHint(bool isSearch);
  bool CheckLine1(engine::Vec2 direction, bool checkHint, bool isSearch);
  bool CheckLine2(engine::Vec2 direction, bool checkHint, bool isSearch);
  bool CheckLine3(engine::Vec2 direction, bool checkHint, bool isSearch);
  /// Joins the pair found by the search (1, 2 or 3 segments).
  void Correct(int numberLine);
  /// Clears this tile, or only opens its lock unless `force`.
  void Correct(bool force);
  /// The end of a cleared tile (the clear animation's end event).
  void DisableAnimator();
  void MoveNewPosition(engine::Vec3 pos);

  // Beyond the game's own operations.
  /// Centre of the tile, world units.
  engine::Vec2 centre() const;
  bool isLocked() const;
  bool isExplosive() const;
  /// Cleared (or taken off): the component is disabled and the tile no longer counts.
  bool isCleared() const { return !enabled(); }
  engine::BoxCollider2D* collider() const { return collider_.get(); }
  /// Whether a tap on this tile, with `first` selected, would join the two (the player's
  /// search, run without joining anything).
  bool CanLink(PairuItem& first);
  /// The partner the partner test finds first, without marking anything; null for none.
  PairuItem* FindPartner();
  /// Every tile of this ID the partner test's exploration can reach, in the order met.
  std::vector<PairuItem*> AllPartners();
  /// The first tile of any ID the exploration reaches: a cell a tile of this ID could be
  /// joined from. Used to build a joinable arrangement when reshuffling is out of luck.
  PairuItem* FindReachable();
  /// Takes the tile off unscored: for tiles that can never be joined (no tile of their ID is
  /// left) when the board gives up on them.
  void Dismiss();
  /// The driver and the board this tile plays on, handed over by the board that made it
  /// (and on to the tile's mover).
  void setPlay(const PlayContext& play);
  /// Its number among the tiles the board made, which the board's model counts tiles by.
  int boardIndex() const { return boardIndex_; }

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  friend class HandleGameplay;
  enum class Explore { Partner, All, AnyKind };
  bool explore(Explore mode);
  LinkGoal goal(bool checkHint);
  bool runSegment(int level, engine::Vec2 direction, bool checkHint, bool isSearch);
  /// Acts on a search's outcome: marks the hint, joins the pair, or only tells.
  bool settle(const std::optional<LinkPath>& path, bool checkHint, bool isSearch);
  PairuItem* startTile() const;
  PairuItem* linkTarget() const;
  bool searchLink(PairuItem& target);
  int boxStyle() const;
  void showBox(const std::vector<std::string>& looks);
  void clearAsTaken();
  /// The one answer to a pick that joins nothing: both tiles let go, the driver is told.
  void wrongPick(PairuItem* selection);

  PlayContext play_;
  engine::Ref<engine::BoxCollider2D> collider_;
  engine::Ref<engine::Button> button_;
  engine::Ref<Moving> mover_;
  int boardIndex_ = -1;
  Explore mode_ = Explore::Partner;
  engine::Ref<PairuItem> found_;
  PairuItem* probeTarget_ = nullptr;  ///< set only during CanLink
  std::vector<int> collected_;        ///< tiles met by AllPartners, by board number
};

}  // namespace PairuGame
