/*
 * Writes the line with stdio, then ends through abort, so no destructors run.
 */
#include "base/module_check.h"

#include <cstdio>
#include <cstdlib>

void ModuleNotBuilt(const char* module) {
  std::fprintf(stderr, "falrenne: %s was used before the program built its modules\n", module);
  std::abort();
}
