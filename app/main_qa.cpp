#include <iostream>

#include "platform/log.h"
#include "platform/sdl/sdl_paths.h"
#include "tools/qa_driver.h"

// The driver reads the game's assets the way the game does, through SDL's file layer.
int main(int argc, char** argv) {
  const int sink = engine::Log::addSink([](bool isError, const std::string& line) {
    if (isError) std::cerr << "pairu-qa: " << line << '\n';
  });
  engine::useSdlAssets();
  engine::Log::removeSink(sink);
  return PairuGame::qaMain(argc, argv);
}
