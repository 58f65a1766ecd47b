// falrenne_gendata ROOT: writes the sample data tree under ROOT.
// falrenne_gendata --shared OUT [PREFIX...]: writes the families of each
// prefix in turn into OUT/tree/, with OUT/manifest.txt (the trees the tests
// share; no prefix, or an empty one, is every family).
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "gendata/generator.h"

int main(int argc, char** argv) {
  const bool shared = argc >= 3 && std::strcmp(argv[1], "--shared") == 0;
  if (argc != 2 && !shared) {
    std::fprintf(stderr, "usage: falrenne_gendata ROOT | falrenne_gendata --shared OUT [PREFIX...]\n");
    return 2;
  }
  try {
    if (shared && argc == 3)
      gendata::GenerateShared(argv[2], {""});
    else if (shared)
      gendata::GenerateShared(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    else
      gendata::GenerateAll(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "falrenne_gendata: %s\n", e.what());
    return 1;
  }
  return 0;
}
