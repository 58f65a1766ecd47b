#include "shell/program.h"

#include <cstdio>

namespace shell {

int RunProgram(int /*argc*/, char** /*argv*/) {
  std::fprintf(stderr, "falrenne %s\n", FALRENNE_VERSION);
  return 0;
}

}  // namespace shell
