// A font fixture: synthetic font files of the exact sizes, with glyph bits
// derived from the glyph number, in a temporary data folder that becomes
// ShareFolder; the glyph caches and the font object are set up fresh.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/gb_big5.h"
#include "graphics/font_files.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_tpu_chin.h"

namespace fonttest {

// Multiplies and mixes the three inputs into one well-spread byte. Unsigned wrap-around is
// defined, so the same glyph, byte and set give the same byte on every platform. The golden
// checksums are taken over these bits, so changing a constant here changes those sums.
inline uint8_t PatternByte(uint32_t glyph, uint32_t byte, uint32_t set) {
  uint32_t h = glyph * 2654435761u ^ (byte + 1) * 40503u ^ set * 977u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<uint8_t>(h);
}

// Font data whose every glyph differs; set 0 differs from set 1.
inline std::vector<uint8_t> SyntheticFont(int font, int set) {
  std::vector<uint8_t> d(font == 1 ? kSmallFontSize : kLargeFontSize);
  const int half = font == 1 ? kSmallHalfBytes : kLargeHalfBytes;
  const int full = font == 1 ? kSmallFullBytes : kLargeFullBytes;
  const size_t fullOffset = font == 1 ? kSmallFullOffset : kLargeFullOffset;
  // The space is left blank, as in a real font. Other half-width codes get patterned bits.
  for (int c = 0; c < 256; ++c)
    for (int b = 0; b < half; ++b) d[c * half + b] = c == ' ' ? 0 : PatternByte(c, b, set);
  const int glyphs = font == 1 ? kSmallFullGlyphs : kLargeFullGlyphs;
  // Glyph numbers are shifted by 1000 so that full-width glyphs never feed PatternByte the same
  // number as the half-width codes 0 to 255.
  for (int g = 0; g < glyphs; ++g)
    for (int b = 0; b < full; ++b) d[fullOffset + static_cast<size_t>(g) * full + b] = PatternByte(g + 1000, b, set);
  return d;
}

// Takes the bytes by value because the XOR with the key is done in place; the caller's vector
// stays as it was.
inline void WriteFile(const std::filesystem::path& p, std::vector<uint8_t> bytes, bool scramble = true) {
  if (scramble)
    for (auto& b : bytes) b ^= kFontFileKey;
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConversionTables();
    // Process id and test name together keep test processes running side by side out of each
    // other's folder.
    root_ = std::filesystem::temp_directory_path() /
            ("font_test_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_ / "font");
    for (int set = 0; set <= 1; ++set)
      for (int font = 1; font <= 2; ++font)
        WriteFile(root_ / "font" / (std::string("tatpc") + char('0' + font) + (set ? ".twn" : ".jpc")),
                  SyntheticFont(font, set));
    savedShare_ = ShareFolder;
    // The trailing slash is needed because file names are appended to ShareFolder directly. The
    // files and this folder must be in place before LoadFontData runs.
    ShareFolder = root_.string() + "/";
    FontSet = 1;
    LoadFontData();
    SetupGlyphCaches(2);
    font_ = std::make_unique<Tqm_Chinese>();
    ChineseFont = font_.get();
  }
  void TearDown() override {
    // The global pointer is cleared before its object goes, so it never points at a destroyed
    // font.
    ChineseFont = nullptr;
    font_.reset();
    ShareFolder = savedShare_;
    ResetConversionTables();
    std::filesystem::remove_all(root_);
  }

  std::filesystem::path root_;
  std::string savedShare_;
  std::unique_ptr<Tqm_Chinese> font_;
};

// A surface filled with a sentinel colour.
inline std::unique_ptr<Tqm_PlainPic> Canvas(int w, int h, uint16_t fill = 0x1234) {
  auto s = std::make_unique<Tqm_PlainPic>(w, h);
  std::fill_n(s->Pixels, static_cast<size_t>(w) * h, fill);
  return s;
}

// Xor then multiply, pixel by pixel in row order, so moved pixels change the sum. Width and height
// are not mixed in.
inline uint64_t Checksum(const Tqm_MemSur& s) {
  uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; ++x) {
      h ^= s.Pixel(x, y);
      h *= 1099511628211ull;
    }
  return h;
}

}  // namespace fonttest
