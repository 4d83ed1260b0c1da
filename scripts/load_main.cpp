// Starts the game the way SDL's Android activity does: loads the shared library libmain.so
// and calls its SDL_main with the arguments given here.
//   load_main LIBMAIN.so [ARG]...
#include <dlfcn.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: load_main LIBMAIN.so [ARG]...\n");
    return 2;
  }
  void* library = dlopen(argv[1], RTLD_NOW);
  if (!library) {
    std::fprintf(stderr, "load_main: %s\n", dlerror());
    return 1;
  }
  using Entry = int (*)(int, char**);
  auto entry = reinterpret_cast<Entry>(dlsym(library, "SDL_main"));
  if (!entry) {
    std::fprintf(stderr, "load_main: %s has no SDL_main\n", argv[1]);
    return 1;
  }
  // As SDL does: the program's name first, then the arguments.
  argv[1] = argv[0];
  return entry(argc - 1, argv + 1);
}
