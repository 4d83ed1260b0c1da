// The benchmarks read the game's assets as the game does, through SDL's file layer.
#include <benchmark/benchmark.h>

#include "platform/sdl/sdl_paths.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  engine::useSdlAssets();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
