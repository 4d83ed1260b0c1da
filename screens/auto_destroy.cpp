/*
 * Hands the object's delayed removal to the engine at creation.
 */
#include "screens/auto_destroy.h"

#include "platform/engine.h"
#include "platform/object.h"

namespace PairuGame {

void AutoDestroy::onCreate() { engine().destroy(object(), destroyAfterTime); }

}  // namespace PairuGame
