// The source folder of the checkout the tests were built from: stored
// pictures, golden records and generator inputs are read from there.
#pragma once
#include <string>

namespace test_support {

// The checkout's root folder (no trailing slash).
const std::string& SourceDir();

}  // namespace test_support
