// Compiled as a file of screens/: only the tools choose a backend.
#include "platform/headless/headless_host.h"
