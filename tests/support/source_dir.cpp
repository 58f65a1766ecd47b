// Compiled alone with the source folder as FALRENNE_SOURCE_DIR, so that the
// test files themselves carry no checkout path: they stay in their folder's
// unity units and the compiler cache serves every checkout.
#include "support/source_dir.h"

namespace test_support {

const std::string& SourceDir() {
  static const std::string dir = FALRENNE_SOURCE_DIR;
  return dir;
}

}  // namespace test_support
