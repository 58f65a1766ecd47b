// For the programs beside the client that drive the game's code without its
// start-up (the benchmarks, the fuzz targets under libFuzzer): the feature
// modules are built as the client builds them, before the program's own
// main runs (linked with -Wl,--wrap=main) and after every static object is
// made, and kept to the process's end.
#include <memory>

#include "shell/game_modules.h"

extern "C" int __real_main(int argc, char** argv);

extern "C" int __wrap_main(int argc, char** argv) {
  static GameModules* const modules = BuildModules().release();
  (void)modules;
  return __real_main(argc, argv);
}
