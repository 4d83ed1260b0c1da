#pragma once
// Included by the file that defines main(). Where SDL owns the program's start (Android's
// activity, and with SDL_MAIN_NEEDED defined, any platform) this renames main() to SDL_main(),
// the C entry that SDL's start-up code calls; elsewhere main() stays as it is.
#include <SDL_main.h>
