#pragma once
// The moments of play that the rules announce: the board and the game driver say what
// happened, and the screens and the sound react. A moment is announced synchronously, at the
// point of the rule where it happens, to every active listener of the scene in scene order,
// so the order of work is the same as if the rule had called each reaction itself. The
// listeners are searched for again only after the scene's tree changed. Scene
// components implement this interface beside engine::Component; each hook does nothing
// unless overridden.
#include "platform/engine.h"

namespace PairuGame {

class PairuItem;

struct IPlayListener {
  virtual ~IPlayListener() = default;
  /// Every tile of the dealt board has been revealed.
  virtual void IBoardShown() {}
  /// A tile became the player's selection.
  virtual void ITilePicked() {}
  /// A pick that joins nothing: the selection tapped again, another kind, or no link.
  /// `tapped` is the tile just tapped; `selection` the other one, null when the selection
  /// itself was tapped again. Both are already let go.
  virtual void IWrongPick(PairuItem& /*tapped*/, PairuItem* /*selection*/) {}
  /// A link was found; its two tiles are being cleared.
  virtual void IPairJoined() {}
  /// A joined tile only lost its lock.
  virtual void ITileUnlocked() {}
  /// A cleared tile at world point `at` set off the explosion of its kind, whose other tiles
  /// are cleared on the next frame.
  virtual void IExplosion(engine::Vec3 /*at*/, int /*kind*/) {}
  /// The board deals its tiles again.
  virtual void IReshuffle() {}
  /// A wrong pick in the mode that allows none.
  virtual void IMistake() {}
  /// No pair on the board can be joined; `swapLeft` says whether a swap is in stock.
  virtual void INoLinks(bool /*swapLeft*/) {}
  /// The level clock ran out.
  virtual void IOutOfTime() {}
  /// The level ended, won or lost; told after the game-state listeners.
  virtual void ILevelEnded(bool /*won*/) {}
  /// The play clock was held (false) or runs (true).
  virtual void IPlayingChanged(bool /*playing*/) {}
  /// A rewarded video granted a fresh level clock.
  virtual void ITimeGranted() {}
  /// A reward of `kind` ("Hint", "Swap" or "Time") has just been granted.
  virtual void IRewardGranted(const char* /*kind*/) {}
};

/// Tells every active listener of `engine`'s scene about a moment, in scene order.
template <class... Params, class... Args>
void announce(engine::Engine& engine, void (IPlayListener::*hook)(Params...), Args... args) {
  for (IPlayListener* listener : engine.findAllCached<IPlayListener>()) (listener->*hook)(args...);
}

}  // namespace PairuGame
