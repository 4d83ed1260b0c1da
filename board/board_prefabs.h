#pragma once
// The templates the play scene builds its boards from: the tile, the empty-cell marker, the
// link effect and the lock-opening effect, and the call that turns a scene object into one
// level's template. Sizes are UI units of the 1080 x 1920 reference canvas; the link effect
// works in world units (about 10 from the bottom of the screen to the top).
#include <memory>
#include <string>
#include <vector>

#include "board/level_template.h"
#include "game/play_context.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/object.h"

namespace PairuGame {

/// The tile: box, picture, selection and clear effects, lock and explosion marks, the tap
/// button, its collider, animator and (disabled) mover, and the PairuItem itself.
engine::Prefab makeTilePrefab();
/// The marker left under every cell once the layout is fixed.
engine::Prefab makeEmptyCellPrefab();
/// The link effect: three straight segments and a lightning line, drawn from the link record
/// of the board in `play`.
engine::Prefab makeLineEffectPrefab(const PlayContext& play);
/// The burst shown where a lock opens; it removes itself when its clip ends.
engine::Prefab makeUnlockFxPrefab();
/// The tile's animation states and transitions ("ispicked", "showup", "reset", "hint",
/// "correct" with its end event "DisableAnimator", "swap").
std::shared_ptr<const engine::AnimatorController> tileAnimatorController();

/// Makes `levelObj` (inactive) a level template: its rectangle is the board area the play
/// scene places, with a grid layout and a HandleGameplay holding `level`'s fields, the
/// templates above and, when the level names no pictures, `picturePool`. The board plays
/// for the driver in `play`.
void setupLevelTemplate(engine::Object& levelObj, const LevelTemplate& level,
                        std::vector<std::string> picturePool, const PlayContext& play);

}  // namespace PairuGame
