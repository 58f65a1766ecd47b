// Arbitrary bytes through the character conversions, the override-file
// reader, and text drawing and measuring in every size and mode.
#include <cstdint>
#include <string>
#include <string_view>

#include "gamedata/font_order.h"
#include "gamedata/gb_big5.h"
#include "gamedata/gbbig5_convert.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"

namespace {

// The font, its glyph data and the drawing surface are made once and kept for the whole process,
// while the first four bytes of an input choose the drawing settings and the rest is the text. The
// glyph data is filled before the caches and the font are set up, and the conversion tables are
// reset after each input.
Tqm_Chinese& Font() {
  static Tqm_Chinese* font = [] {
    SmallFontData.assign(kSmallFontSize, 0x5A);
    LargeFontData.assign(kLargeFontSize, 0xA5);
    SetupGlyphCaches(0);
    return new Tqm_Chinese();
  }();
  return *font;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const uint8_t mode = data[0] % 4;
  // Signed, so a byte of 0xF0 gives -16 and drawing can start left of the surface.
  const int32_t x = static_cast<int8_t>(data[1]);
  const int32_t wrap = data[2];
  const int32_t step = static_cast<int8_t>(data[3]);
  const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);

  (void)GbToBig5(text, true);
  (void)Big5ToGb(text);
  std::string out;
  TGBBIG5Convert::ConvertGbToBig5(text, out);
  TGBBIG5Convert::ConvertBig5ToGb(text, out);
  ApplyFontOrderText(text, (data[0] & 0x80) != 0, "fuzz", [](const std::string&) {});

  Tqm_Chinese& font = Font();
  static Tqm_PlainPic surface(64, 48);
  // Multiplying by 257 repeats the byte in both halves: 0x12 gives 0x1212.
  font.DrawTextToMem(x, x / 2, mode, data[1] * 257, data[2] * 3, wrap, step, text, surface, data[3] & 1);
  font.DrawMidText(x, 0, mode, data[2], 0, wrap, step, text, surface, true);
  font.DrawBigText(x, -x, mode, -1, 70000, wrap, step, text, surface, false);
  font.DrawBigTextToMem(-x, 3, mode, 0xF800, 0, wrap, step, text, surface, true);
  (void)font.TextWidth(text, mode);
  (void)font.MidTextWidth(text, mode);
  (void)font.BigTextWidth(text, mode);
  ResetConversionTables();
  return 0;
}
