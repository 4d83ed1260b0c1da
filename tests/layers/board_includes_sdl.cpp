// Compiled as a file of board/: only the SDL backend may include SDL.
#include <SDL2/SDL.h>
