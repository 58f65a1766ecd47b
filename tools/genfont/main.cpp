// falrenne_genfont ROOT: writes the four font files under ROOT/font.
#include <cstdio>
#include <exception>

#include "genfont/genfont.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: falrenne_genfont ROOT\n");
    return 2;
  }
  try {
    genfont::WriteFontFiles(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "falrenne_genfont: %s\n", e.what());
    return 1;
  }
  return 0;
}
