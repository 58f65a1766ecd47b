// The sample data of the named generator families, put together in a
// test's own folder (see sample_families.h): the families are written in
// their order, so a test may add or change files there.
#pragma once
#include <string>
#include <vector>

#include "support/sample_families.h"

namespace test_support {

// Puts the tree of the families into root (created when missing; files
// already there are replaced).
inline void CopyGeneratedTree(const std::string& root, const std::vector<std::string>& families) {
  LinkFamilies(root, families);
}

}  // namespace test_support
