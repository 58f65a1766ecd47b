/*
 * Runs both seed writers on one corpus folder, returning 2 for wrong usage and 1 when a writer
 * throws.
 */
#include <cstdio>
#include <exception>

#include "datawriter/datawriter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  try {
    datawriter::WriteFuzzSeeds(argv[1]);
    datawriter::WriteFileReaderSeeds(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
