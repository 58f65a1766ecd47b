// Sample data family "fonts": the bitmap font files font/tatpc1.twn,
// font/tatpc1.jpc, font/tatpc2.twn and font/tatpc2.jpc.
#include "gendata/generator.h"
#include "genfont/genfont.h"

namespace {

gendata::RegisterFamily fonts("fonts", [](const std::string& root) { genfont::WriteFontFiles(root); });

}  // namespace
