/*
 * Parses the command line and stops early for a usage error, help or version, in that order;
 * otherwise runGame supplies the exit status.
 */
#include <iostream>

#include "platform/sdl/sdl_main.h"
#include "tools/game_loop.h"
#include "tools/game_options.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = PairuGame::parseGameOptions(argc, argv, error);
  if (!options) return PairuGame::reportUsageError(error);
  if (options->help) {
    std::cout << PairuGame::gameUsage();
    return 0;
  }
  if (options->version) {
    std::cout << "pairu " << PAIRU_VERSION << "\n";
    return 0;
  }
  return PairuGame::runGame(*options);
}
