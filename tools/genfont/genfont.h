// Builds the client's bitmap font files from free fonts of the system:
// GNU Unifont (/usr/share/unifont/unifont.hex) for the small font and
// WenQuanYi Zen Hei (/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc) for the
// large one. The traditional set (.twn) draws the BIG5 character of each
// glyph; the simplified set (.jpc) draws, at the same glyph, the simplified
// form that the BIG5 -> GB table gives.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace genfont {

struct Sources {
  std::string unifontHex = "/usr/share/unifont/unifont.hex";
  std::string outlineFont = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
};

struct FontSetData {
  std::vector<uint8_t> small;  // kSmallFontSize bytes, plain
  std::vector<uint8_t> large;  // kLargeFontSize bytes, plain
};

// The glyphs of one set (1 traditional, 0 simplified), unscrambled. Throws
// std::runtime_error when a source font is missing.
FontSetData BuildFontSet(int set, const Sources& sources = {});

// XORs every byte with kFontFileKey (scrambles and unscrambles).
void Scramble(std::vector<uint8_t>& bytes);

// Writes font/tatpc1.twn, font/tatpc1.jpc, font/tatpc2.twn and
// font/tatpc2.jpc under root. The sets are built once per process.
void WriteFontFiles(const std::string& root, const Sources& sources = {});

}  // namespace genfont
