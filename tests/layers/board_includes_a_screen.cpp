// Compiled as a file of board/: a rule calling a panel directly must not build.
#include "screens/menu_manager.h"
