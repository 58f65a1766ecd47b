/*
 * Names the font files and converts between BIG5 pairs and glyph indexes. Each range of lead bytes
 * has its own run of indexes.
 */
#include "graphics/font_files.h"

const char* FontFileName(int font, int set) {
  if (font == 1) return set == 0 ? "font\\tatpc1.jpc" : "font\\tatpc1.twn";
  return set == 0 ? "font\\tatpc2.jpc" : "font\\tatpc2.twn";
}

namespace {

// The trail offset of a BIG5 row of 157, or -1 for a trail below 0x40.
int TrailOffset(uint8_t trail) {
  if (trail < 0x40) return -1;
  if (trail <= 0x7E) return trail - 0x40;
  return trail - 98;
}

}  // namespace

uint16_t GlyphIndexOf(uint8_t lead, uint8_t trail) {
  if (lead < 0x80) return kGlyphNotDouble;
  if (lead <= 0xA0) return kGlyphMissingPair;
  // Tested before the rows of 157, because lead 0xC6 is shared: its trails up to 0x7E end the
  // first run at 34 * 157 + 62 = 5400, while those from 0xA1 start at 13502.
  const bool etenArea = (lead == 0xC6 && trail >= 0xA1) || lead == 0xC7 || lead == 0xC8;
  if (etenArea) return static_cast<uint16_t>(13502 + (lead - 0xC6) * 94 + (trail - 0xA1));
  const int t = TrailOffset(trail);
  if (t < 0) return kGlyphMissingPair;
  if (lead <= 0xA3) return static_cast<uint16_t>(kGlyphSymbolBase + (lead - 0xA1) * 157 + t);
  if (lead <= 0xC6) return static_cast<uint16_t>((lead - 0xA4) * 157 + t);
  return static_cast<uint16_t>(5401 + (lead - 0xC9) * 157 + t);
}

uint16_t Big5CodeOfGlyph(uint16_t g) {
  auto code = [](int lead, int t) {
    // The 63 trails 0x40 to 0x7E come first: t = 62 gives 0x7E and t = 63 jumps to 0xA1.
    const int trail = t < 63 ? 0x40 + t : 0xA1 + (t - 63);
    return static_cast<uint16_t>(lead << 8 | trail);
  };
  if (g <= 5400) return code(0xA4 + g / 157, g % 157);
  if (g <= 13093) return code(0xC9 + (g - 5401) / 157, (g - 5401) % 157);
  if (g <= 13501) return code(0xA1 + (g - 13094) / 157, (g - 13094) % 157);
  if (g <= 13783) return static_cast<uint16_t>((0xC6 + (g - 13502) / 94) << 8 | (0xA1 + (g - 13502) % 94));
  return 0;
}
