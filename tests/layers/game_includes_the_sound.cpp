// Compiled as a file of game/: the driver announces; it does not play sounds itself.
#include "audio/sound_manager.h"
