// falrenne_gendata ROOT: writes the sample data tree under ROOT.
#include <cstdio>
#include <exception>

#include "gendata/generator.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: falrenne_gendata ROOT\n");
    return 2;
  }
  try {
    gendata::GenerateAll(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "falrenne_gendata: %s\n", e.what());
    return 1;
  }
  return 0;
}
