#include <iostream>

#include "platform/log.h"
#include "platform/sdl/sdl_paths.h"
#include "tools/levels/levels_tool.h"

// The tool reads levels files and the game's assets the way the game does, through SDL's
// file layer.
int main(int argc, char** argv) {
  const int sink = engine::Log::addSink([](bool isError, const std::string& line) {
    if (isError) std::cerr << "pairu-levels: " << line << '\n';
  });
  engine::useSdlAssets();
  engine::Log::removeSink(sink);
  return PairuGame::levelsMain(argc, argv);
}
