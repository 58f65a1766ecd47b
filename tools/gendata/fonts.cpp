// Sample data family "fonts": the bitmap font files font/tatpc1.twn,
// font/tatpc1.jpc, font/tatpc2.twn and font/tatpc2.jpc, and the two override
// files of the conversion tables (dat\FontAr.dat, dat\FontAr_BIG5.dat), which
// give the pair DE B9 (薰) its BIG5 code.
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "gamedata/font_order.h"
#include "gendata/generator.h"
#include "genfont/genfont.h"
#include "platform/paths.h"

namespace {

void WriteOverride(const std::string& root, const char* name, const std::string& lines) {
  const std::string path = platform::ResolvePath(root, name);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out << ScrambleFontOrder(lines);
  if (!out) throw std::runtime_error("cannot write " + path);
}

gendata::RegisterFamily fonts("fonts", [](const std::string& root) {
  genfont::WriteFontFiles(root);
  WriteOverride(root, kFontOrderGbFile, "13000,C2C8\r\n");
  WriteOverride(root, kFontOrderBig5File, "5283,DEB9\r\n");
});

}  // namespace
