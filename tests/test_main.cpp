// The tests read the game's assets as the game does: through SDL's file layer (which needs
// no display), from the assets folder next to the test program.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_paths.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  engine::useSdlAssets();
  return RUN_ALL_TESTS();
}
