#pragma once
// The board's short effects beyond the link: the lock that breaks open, the blast of an
// explosion, the zap from a blast to every tile of its kind and the slow ember of an
// explosive tile. Each plays one clip of its animator and removes itself at its end (the
// ember loops while its tile carries the mark). Sizes are in the board's own units, so an
// effect made under the board or a tile is the size of its cells.
#include <memory>

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/math.h"

namespace PairuGame {

/// Where a lock opens: the padlock's shackle springs off, its body drops, the chain's links
/// fly apart and a ring of light flashes. Made at the tile, under it.
engine::Prefab makeLockShatterPrefab();
/// An explosion: a flash, two shock rings and embers, `cell` board units per cell.
engine::Prefab makeBlastPrefab(float cell);
/// A bolt of lightning from a blast to a tile of its kind, which the blast takes with it.
engine::Prefab makeZapPrefab(engine::Vec3 from, engine::Vec3 to);
/// The ember glow of an explosive tile: breathes slowly while the tile carries the mark.
std::shared_ptr<const engine::AnimatorController> emberController();

}  // namespace PairuGame
