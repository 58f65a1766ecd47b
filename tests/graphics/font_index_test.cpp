// Glyph indices of BIG5 pairs and the named colours.
#include <gtest/gtest.h>

#include <string>

#include "gamedata/gb_big5.h"
#include "graphics/font_files.h"
#include "graphics/qm_tpu_chin.h"

namespace {

// A full lead byte covers 157 trails: 63 from 0x40 to 0x7E, then 94 from 0xA1 to 0xFE. So 0xC6
// 0x7E is 34 * 157 + 62 = 5400, and 0xF9 0xFE is 5401 + 48 * 157 + 156 = 13093. From 0xC6 0xA1 on,
// rows hold 94 glyphs counted from trail 0xA1; 0xC7 0x40 therefore steps back to 13499, a number
// inside the symbol range 13094 to 13501.
TEST(GlyphIndex, Ranges) {
  struct Case {
    uint8_t lead, trail;
    uint16_t g;
  } cases[] = {
      {0x41, 0x42, kGlyphNotDouble}, {0x7F, 0xA1, kGlyphNotDouble}, {0x80, 0xA1, kGlyphMissingPair},
      {0xA0, 0xFE, kGlyphMissingPair}, {0xA4, 0x3F, kGlyphMissingPair}, {0xA1, 0x40, 13094},
      {0xA3, 0xBF, 13501}, {0xA4, 0x40, 0}, {0xA4, 0xA1, 63}, {0xC6, 0x7E, 5400},
      {0xC6, 0xA1, 13502}, {0xC7, 0x40, 13502 + 94 + 0x40 - 0xA1}, {0xC8, 0xFE, 13783},
      {0xC9, 0x40, 5401}, {0xF9, 0xFE, 13093}, {0xF9, 0xD5, 13052},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Tqm_Chinese::GlyphIndex(c.lead, c.trail), c.g) << std::hex << int(c.lead) << " " << int(c.trail);
    EXPECT_EQ(GlyphIndexOf(c.lead, c.trail), c.g);
  }
}

// Two pairs can share a glyph, so the round trip runs from glyph to code and back to glyph, not
// from code to code. Code 0 is the answer for a number without a glyph, such as 13784.
TEST(GlyphIndex, EveryGlyphHasOneLowestCode) {
  for (int g = 0; g <= 13783; ++g) {
    const uint16_t code = Big5CodeOfGlyph(static_cast<uint16_t>(g));
    ASSERT_NE(code, 0) << g;
    ASSERT_EQ(GlyphIndexOf(code >> 8, code & 0xFF), g) << std::hex << code;
  }
  EXPECT_EQ(Big5CodeOfGlyph(13784), 0);
  EXPECT_EQ(Big5CodeOfGlyph(kGlyphLast), 0);
}

// The values are RGB565: Gold 0xFE04 is red 31, green 48, blue 4.
TEST(ColorType, Values) {
  EXPECT_EQ(ColorTypeValues[static_cast<int>(TColorType::Black)], 0x0000);
  EXPECT_EQ(ColorTypeValues[static_cast<int>(TColorType::DarkGreen)], 0x0540);
  EXPECT_EQ(ColorTypeValues[static_cast<int>(TColorType::Blue)], 0x001F);
  EXPECT_EQ(ColorTypeValues[static_cast<int>(TColorType::DarkYellow)], 0xAD60);
  EXPECT_EQ(ColorTypeValues[static_cast<int>(TColorType::Gold)], 0xFE04);
  EXPECT_EQ(ColorTypeValues[static_cast<int>(TColorType::DarkGray)], 0x528A);
}

// A tier changes capacity and height but not width. The figures fit 20 cells a row: in cache 3,
// 360 glyphs are 18 rows of 17 pixels, 306 high, and 800 glyphs are 40 rows, 680 high. A new
// capacity must keep its height in step.
TEST(GlyphCaches, TiersAndSurfaces) {
  EXPECT_EQ(GlyphCacheTier(6301), 2);
  EXPECT_EQ(GlyphCacheTier(6300), 1);
  EXPECT_EQ(GlyphCacheTier(2401), 1);
  EXPECT_EQ(GlyphCacheTier(2400), 0);
  struct Case {
    int tier;
    int32_t cap[6];
    int32_t w[6], h[6];
  } cases[] = {
      {0, {100, 100, 40, 360, 200, 40}, {200, 240, 360, 360, 440, 520}, {85, 105, 52, 306, 210, 52}},
      {1, {100, 100, 60, 500, 300, 60}, {200, 240, 360, 360, 440, 520}, {85, 105, 78, 425, 315, 78}},
      {2, {100, 100, 100, 800, 400, 240}, {200, 240, 360, 360, 440, 520}, {85, 105, 130, 680, 420, 312}},
  };
  for (const auto& c : cases) {
    SetupGlyphCaches(c.tier);
    for (int i = 0; i < kGlyphCacheCount; ++i) {
      EXPECT_EQ(GlyphCacheCapacity[i], c.cap[i]) << c.tier << " " << i;
      EXPECT_EQ(GlyphCacheSurface[i].Width, c.w[i]) << c.tier << " " << i;
      EXPECT_EQ(GlyphCacheSurface[i].Height, c.h[i]) << c.tier << " " << i;
    }
  }
}

}  // namespace

namespace {

// The text routines' pair conversion gives the first two bytes of GbToBig5
// for every pair of bytes.
TEST(GlyphIndex, PairConversionMatchesGbToBig5) {
  ResetConversionTables();
  for (int b0 = 0; b0 < 256; ++b0) {
    for (int b1 = 0; b1 < 256; ++b1) {
      // The braces build a string of exactly two bytes, so pairs containing a zero byte are tested
      // too.
      const std::string pair{static_cast<char>(b0), static_cast<char>(b1)};
      const std::string converted = GbToBig5(pair, true);
      uint8_t c0, c1;
      ConvertPairForGlyph(static_cast<uint8_t>(b0), static_cast<uint8_t>(b1), &c0, &c1);
      ASSERT_EQ(c0, static_cast<uint8_t>(converted[0])) << b0 << " " << b1;
      ASSERT_EQ(c1, static_cast<uint8_t>(converted[1])) << b0 << " " << b1;
    }
  }
}

}  // namespace
