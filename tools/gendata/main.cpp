// falrenne_gendata ROOT: writes the sample data tree under ROOT.
// falrenne_gendata --shared OUT [--from TREE] [PREFIX...]: writes the
// families of each prefix in turn into OUT/tree/, with OUT/manifest.txt (the
// trees the tests share; no prefix, or an empty one, is every family),
// starting from a copy of TREE when given.
// falrenne_gendata --demo-settings ROOT: writes the demo role's settings
// file under ROOT when it has none.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "gendata/account_settings.h"
#include "gendata/generator.h"

int main(int argc, char** argv) {
  const bool shared = argc >= 3 && std::strcmp(argv[1], "--shared") == 0;
  const bool demoSettings = argc == 3 && std::strcmp(argv[1], "--demo-settings") == 0;
  if (argc != 2 && !shared && !demoSettings) {
    std::fprintf(stderr,
                 "usage: falrenne_gendata ROOT | falrenne_gendata --shared OUT [--from TREE] [PREFIX...] | "
                 "falrenne_gendata --demo-settings ROOT\n");
    return 2;
  }
  try {
    if (demoSettings) {
      gendata::WriteDemoSettings(argv[2]);
    } else if (shared) {
      int first = 3;
      std::string from;
      if (argc >= 5 && std::strcmp(argv[3], "--from") == 0) {
        from = argv[4];
        first = 5;
      }
      std::vector<std::string> prefixes(argv + first, argv + argc);
      if (prefixes.empty()) prefixes.push_back("");
      gendata::GenerateShared(argv[2], prefixes, from);
    } else
      gendata::GenerateAll(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "falrenne_gendata: %s\n", e.what());
    return 1;
  }
  return 0;
}
