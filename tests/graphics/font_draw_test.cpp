// Text drawing and measuring with the bitmap font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "font_fixture.h"
#include "platform/codepage.h"

namespace {

using fonttest::Canvas;
using fonttest::Checksum;
using fonttest::FontTest;

// A text routine of the font, taken by the tables of cases.
using Draw = int32_t (Tqm_Chinese::*)(int32_t, int32_t, uint8_t, int32_t, int32_t, int32_t, int32_t, std::string_view,
                                      Tqm_MemSur&, bool);

std::string Gbk(const char8_t* s) { return platform::Utf8ToGbk(reinterpret_cast<const char*>(s)); }

// The columns of row y that differ from the sentinel.
std::string Ink(const Tqm_MemSur& s, int y, int from, int to) {
  std::string out;
  for (int x = from; x < to; ++x) out += s.Pixel(x, y) == 0x1234 ? '.' : '#';
  return out;
}

bool RegionTouched(const Tqm_MemSur& s, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (s.Pixel(x, y) != 0x1234) return true;
  return false;
}

TEST_F(FontTest, HalfWidthCellsAdvanceByMode) {
  struct Case {
    uint8_t mode;
    int end;
  } cases[] = {{0, 34}, {1, 37}, {2, 34}};
  for (const auto& c : cases) {
    auto s = Canvas(100, 60);
    EXPECT_EQ(DrawText(10, 20, c.mode, 0xFFFF, 0x0001, 500, 16, "ABC", *s, false), 36);
    std::string expect = std::string(1, '.') + std::string(c.end - 10, '#') + std::string(100 - c.end, '.');
    if (c.mode != 2) {
      EXPECT_EQ(Ink(*s, 20, 9, 100), expect) << int(c.mode);
    }
    EXPECT_FALSE(RegionTouched(*s, c.end, 0, 100, 60)) << int(c.mode);
    EXPECT_FALSE(RegionTouched(*s, 0, 0, 100, 20)) << int(c.mode);
  }
}

TEST_F(FontTest, WrapsBeforeACellPastTheWidth) {
  const std::string ai = Gbk(u8"爱");
  auto s = Canvas(100, 100);
  // 8 + 16 > 20: the full-width cell goes to the next line.
  EXPECT_EQ(DrawText(0, 0, 0, 0xFFFF, 1, 20, 16, "A" + ai, *s, false), 32);
  EXPECT_TRUE(RegionTouched(*s, 0, 16, 16, 31));
  EXPECT_FALSE(RegionTouched(*s, 8, 0, 100, 16));
  // A width below one cell moves even the first glyph down.
  auto t = Canvas(100, 100);
  EXPECT_EQ(DrawText(0, 0, 0, 0xFFFF, 1, 4, 16, "A", *t, false), 32);
  EXPECT_FALSE(RegionTouched(*t, 0, 0, 100, 16));
  EXPECT_TRUE(RegionTouched(*t, 0, 16, 8, 31));
}

// A closing mark is a cell like any other: it starts a new line only when
// it does not fit, even when it then begins that line.
TEST_F(FontTest, AClosingMarkWrapsOnlyWhenItsCellDoesNotFit) {
  const std::string ai = Gbk(u8"爱"), mark = Gbk(u8"。"), close = Gbk(u8"」");
  const struct {
    const char* name;
    std::string text;
    int32_t wrap;
    int32_t lines;
    int firstLineEnd;  // where the first line's cells end
  } cases[] = {
      // A (8) and 爱 (16) fit in 32, the mark would not: it goes down alone.
      {"the mark that does not fit goes down alone", "A" + ai + mark, 32, 2, 24},
      {"only the mark past the width goes down", "A" + ai + mark + close, 48, 2, 40},
      {"a mark that fits stays", "A" + ai + mark, 40, 1, 40},
      {"a character that fills its line", ai + mark, 16, 2, 16},
  };
  for (const auto& c : cases) {
    auto s = Canvas(100, 100);
    EXPECT_EQ(DrawText(0, 0, 0, 0xFFFF, 1, c.wrap, 16, c.text, *s, false), 16 * c.lines) << c.name;
    EXPECT_EQ(ChineseFont->TextLines(c.text, 0, c.wrap), c.lines) << c.name;
    EXPECT_TRUE(RegionTouched(*s, 0, 0, c.firstLineEnd, 15)) << c.name;
    EXPECT_FALSE(RegionTouched(*s, c.firstLineEnd, 0, 100, 15)) << c.name;
    EXPECT_EQ(RegionTouched(*s, 0, 16, 16, 31), c.lines == 2) << c.name;
  }
}

TEST_F(FontTest, SpecialPairsAndSingleBytes) {
  // A last lead byte draws its own half-width glyph.
  font_->SetColors(0xFFFF, 1);
  auto a = Canvas(60, 20), b = Canvas(60, 20);
  DrawText(0, 0, 0, 0xFFFF, 1, 500, 16, "A\xB0", *a, false);
  font_->DrawHalfChar(0, 0, false, *b, 'A');
  font_->DrawHalfChar(8, 0, false, *b, 0xB0);
  EXPECT_EQ(Checksum(*a), Checksum(*b));
  // ① converts to two spaces: the half-width glyph of its first byte, then
  // the second byte on its own.
  const std::string one = Gbk(u8"①");
  auto c = Canvas(60, 20), d = Canvas(60, 20);
  DrawText(0, 0, 0, 0xFFFF, 1, 500, 16, one, *c, false);
  font_->DrawHalfChar(0, 0, false, *d, static_cast<uint8_t>(one[0]));
  font_->DrawHalfChar(8, 0, false, *d, static_cast<uint8_t>(one[1]));
  EXPECT_EQ(Checksum(*c), Checksum(*d));
  // A GBK character with lead 0x81..0xA0: '?' in one half-width cell.
  auto e = Canvas(60, 20), f = Canvas(60, 20);
  const std::string gbkOnly = "\x81\x40Z";
  DrawText(0, 0, 0, 0xFFFF, 1, 500, 16, gbkOnly, *e, false);
  font_->DrawHalfChar(0, 0, false, *f, '?');
  font_->DrawHalfChar(8, 0, false, *f, 'Z');
  EXPECT_EQ(Checksum(*e), Checksum(*f));
  EXPECT_EQ(font_->TextWidth(gbkOnly, 0), 16);
}

TEST_F(FontTest, Measuring) {
  const std::string mixed = "AB" + Gbk(u8"爱国");
  struct Case {
    int kind;
    uint8_t mode;
    int width;
  } cases[] = {{0, 0, 48}, {0, 1, 54}, {1, 0, 60}, {1, 2, 60}, {2, 0, 72}, {2, 1, 78}};
  for (const auto& c : cases) {
    const int w = c.kind == 0 ? font_->TextWidth(mixed, c.mode)
                  : c.kind == 1 ? font_->MidTextWidth(mixed, c.mode)
                                : font_->BigTextWidth(mixed, c.mode);
    EXPECT_EQ(w, c.width) << c.kind << "/" << int(c.mode);
  }
  EXPECT_EQ(font_->TextWidth("", 0), 0);
  EXPECT_EQ(font_->TextWidth("A\xB0", 0), 16);
}

TEST_F(FontTest, ColoursAreRestored) {
  // The first draw lays the text out, the second finds it kept: both leave
  // the colours set before, the shade as SetColors gives it.
  for (int round = 0; round < 2; ++round) {
    font_->SetColors(0x1111, 0x2222);
    font_->Mode = 2;
    font_->ShadeColor = 0x5555;
    auto s = Canvas(60, 20);
    DrawText(0, 0, 1, 0xF800, 0, 500, 16, "Hi", *s, true);
    EXPECT_EQ(font_->TextColor, 0x1111) << round;
    EXPECT_EQ(font_->BackColor, 0x2222) << round;
    EXPECT_EQ(font_->ShadeColor, 0x1111) << round;
    EXPECT_EQ(font_->Mode, 2) << round;
  }
  font_->SetColors(0xF800, 70000);
  EXPECT_EQ(font_->ShadeColor, 0xA800);
  EXPECT_EQ(font_->BackColor, 0xFFFF);
  font_->SetColors(0xC618, 0);
  EXPECT_EQ(font_->ShadeColor, 0x528A);
  font_->SetColors(-1, 0);
  EXPECT_EQ(font_->TextColor, 0xFFFF);
  EXPECT_EQ(font_->ShadeColor, 0x8410);
  font_->SetColors(0x1234, 0);
  EXPECT_EQ(font_->ShadeColor, 0x1234);
  EXPECT_EQ(font_->OutlineColor, 0x1082);
}

TEST_F(FontTest, CacheKeysAndRoundRobin) {
  auto s = Canvas(200, 40);
  const uint64_t r0 = font_->Renders;
  DrawText(0, 0, 0, 0xFFFF, 0, 500, 16, "A", *s, false);
  DrawText(0, 0, 0, 0xFFFF, 0, 500, 16, "A", *s, false);
  EXPECT_EQ(font_->Renders, r0 + 1);
  DrawText(0, 0, 0, 0xF800, 0, 500, 16, "A", *s, false);
  EXPECT_EQ(font_->Renders, r0 + 2);
  // Capacity n, n + 1 different glyphs: the first is rendered again.
  SetupGlyphCaches(0);
  Tqm_Chinese small;
  const int n = GlyphCacheCapacity[0];
  ASSERT_EQ(n, 100);
  for (int i = 0; i <= n; ++i) small.DrawHalfChar(0, 0, false, *s, static_cast<uint8_t>(i));
  EXPECT_EQ(small.Renders, static_cast<uint64_t>(n + 1));
  small.DrawHalfChar(0, 0, false, *s, 0);
  EXPECT_EQ(small.Renders, static_cast<uint64_t>(n + 2));
  small.DrawHalfChar(0, 0, false, *s, static_cast<uint8_t>(n));
  EXPECT_EQ(small.Renders, static_cast<uint64_t>(n + 2));
}

TEST_F(FontTest, MediumCachesExistAndDraw) {
  SetupGlyphCaches(0);
  EXPECT_GT(GlyphCacheCapacity[1], 0);
  EXPECT_GT(GlyphCacheCapacity[4], 0);
  Tqm_Chinese font;
  auto s = Canvas(200, 40);
  EXPECT_EQ(font.DrawMidText(0, 0, 1, 0xFFFF, 0, 500, 19, "Mid " + Gbk(u8"中文"), *s, false), 19);
  EXPECT_TRUE(RegionTouched(*s, 0, 0, 22, 19));
  EXPECT_FALSE(RegionTouched(*s, 0, 19, 200, 40));
}

TEST_F(FontTest, LargeIndicesPastTheGlyphsDrawQuestionMarks) {
  // An override that maps 爱 to FE FE: glyph 13878, beyond the large font.
  const std::string ai = Gbk(u8"爱");
  ASSERT_TRUE(SetGbToBig5Entry(GbIndex(ai), 0xFEFE));
  EXPECT_GE(Tqm_Chinese::GlyphIndex(0xFE, 0xFE), kLargeFullGlyphs);
  auto a = Canvas(60, 30), b = Canvas(60, 30);
  EXPECT_EQ(font_->DrawBigTextToMem(0, 0, 0, 0xFFFF, 1, 500, 24, ai, *a, false), 24);
  font_->SetColors(0xFFFF, 1);
  font_->DrawBigHalfCharToMem(0, 0, false, *b, '?');
  EXPECT_EQ(Checksum(*a), Checksum(*b));
  // The small font still has that glyph.
  auto c = Canvas(60, 30);
  font_->DrawTextToMem(0, 0, 0, 0xFFFF, 1, 500, 16, ai, *c, false);
  EXPECT_TRUE(RegionTouched(*c, 8, 0, 16, 15));
}

TEST_F(FontTest, LongTextsAreDrawnWhole) {
  const std::string text(70000, 'A');
  auto s = Canvas(800, 10);
  // 100 cells a line at width 800: 700 lines of step 1 from y = 0.
  EXPECT_EQ(font_->DrawTextToMem(0, 0, 0, 0xFFFF, 0, 800, 1, text, *s, true), 700);
  EXPECT_EQ(font_->TextWidth(text, 0), 560000);
}

TEST_F(FontTest, InitializeReloadsAndSavesTheSet) {
  static int saved = -1;
  SetSaveChineseType([](int v) { saved = v; });
  const std::vector<uint8_t> twn = SmallFontData.Bytes();
  font_->Initialize(0);
  EXPECT_EQ(FontSet, 0);
  EXPECT_EQ(saved, 0);
  EXPECT_NE(SmallFontData.Bytes(), twn);
  // The other set's cache entries stop matching.
  auto s = Canvas(40, 20);
  const uint64_t r = font_->Renders;
  font_->DrawHalfChar(0, 0, false, *s, 'A');
  font_->Initialize(1);
  font_->DrawHalfChar(0, 0, false, *s, 'A');
  EXPECT_EQ(font_->Renders, r + 2);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(SmallFontData.Bytes(), twn);
  SetSaveChineseType(nullptr);
}

// A text drawn with a see-through background, drawn again and again as a
// name over a character is, leaves every frame the pixels its glyphs leave
// one by one: the same text followed by more than 256 bytes of spaces goes
// glyph by glyph, its spaces wrapped onto lines below the canvas. Each case
// is drawn twice (the second time from what the first kept) over a
// patterned background, partly off the canvas's left and top edges too.
TEST_F(FontTest, ATextDrawnAgainLeavesThePixelsOfItsGlyphs) {
  const std::string ai = Gbk(u8"爱"), name = "Lin" + Gbk(u8"令狐冲") + "7";
  const struct {
    const char* what;
    Draw draw;
    uint8_t mode;
    int32_t text, back;
    int32_t x, y;
    std::string s;
  } cases[] = {
      {"a name in memory, mode 1", &Tqm_Chinese::DrawTextToMem, 1, 0xFFFF, 0, 6, 4, name},
      {"the same name in another colour", &Tqm_Chinese::DrawTextToMem, 1, 0xF800, 0, 6, 4, name},
      {"mode 0 on a drawn background box", &Tqm_Chinese::DrawTextToMem, 0, 0xFFE0, 0x0841, 6, 4, name},
      {"black text on a background box", &Tqm_Chinese::DrawTextToMem, 0, 0x0000, 0x0841, 6, 4, name},
      {"mode 2", &Tqm_Chinese::DrawTextToMem, 2, 0x07FF, 0, 6, 4, "A" + ai + "b"},
      {"off the left and top edges", &Tqm_Chinese::DrawTextToMem, 1, 0xFFFF, 0, -7, -5, name},
      {"off the right and bottom edges", &Tqm_Chinese::DrawTextToMem, 1, 0xFFFF, 0, 118, 31, name},
      {"display surface, off the right and bottom edges", &Tqm_Chinese::DrawSmallText, 0, 0xFFFF, 0x0841, 121,
       29, name},
      {"on a display surface", &Tqm_Chinese::DrawSmallText, 1, 0xFFFF, 0, 6, 4, name},
      {"display surface, background box", &Tqm_Chinese::DrawSmallText, 0, 0xFFFF, 0x0841, 6, 4, name},
      {"medium size", &Tqm_Chinese::DrawMidText, 1, 0xFFFF, 0, 6, 4, name},
      {"large size in memory", &Tqm_Chinese::DrawBigTextToMem, 0, 0xFFFF, 0, 6, 4, name},
      {"large size on a display surface", &Tqm_Chinese::DrawBigText, 1, 0xFFE0, 0, -3, 2, name},
  };
  const auto background = [] {
    auto s = Canvas(160, 40);
    for (int y = 0; y < s->Height; ++y)
      for (int x = 0; x < s->Width; ++x) s->Row(y)[x] = static_cast<uint16_t>(x * 977 + y * 131 + 0x1234);
    return s;
  };
  for (int set : {0, 1}) {
    if (set == 1) font_->Initialize(1);  // other glyphs: nothing drawn before is taken again
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", font set " + std::to_string(set));
      // The text alone on its first line: the line is as wide as the text.
      const int32_t wrap = (c.draw == &Tqm_Chinese::DrawMidText)         ? font_->MidTextWidth(c.s, c.mode)
                           : (c.draw == &Tqm_Chinese::DrawBigTextToMem ||
                              c.draw == &Tqm_Chinese::DrawBigText)      ? font_->BigTextWidth(c.s, c.mode)
                                                                        : font_->TextWidth(c.s, c.mode);
      auto expect = background();
      (font_.get()->*c.draw)(c.x, c.y, c.mode, c.text, c.back, wrap, 100, c.s + std::string(300, ' '), *expect, true);
      for (int round = 0; round < 2; ++round) {
        auto got = background();
        EXPECT_EQ((font_.get()->*c.draw)(c.x, c.y, c.mode, c.text, c.back, wrap, 100, c.s, *got, true), c.y + 100);
        ASSERT_EQ(Checksum(*got), Checksum(*expect)) << "round " << round;
      }
    }
  }
}

// A kept text's blit covers the box of the pixels its glyphs change and no
// more: the cells' key rows and columns around the glyphs are left out,
// and a text whose glyphs draw nothing blits nothing.
TEST_F(FontTest, AKeptTextBlitsOnlyTheBoxItsGlyphsDraw) {
  const std::string ai = Gbk(u8"爱"), name = "Lin" + Gbk(u8"令狐冲") + "7";
  ASSERT_TRUE(SetGbToBig5Entry(GbIndex(Gbk(u8"国")), 0xFEFE));  // a large '?' past the font
  const struct {
    const char* what;
    Draw draw;
    uint8_t mode;
    int32_t back;
    std::string s;
  } cases[] = {
      {"a name in memory, mode 1", &Tqm_Chinese::DrawTextToMem, 1, 0, name},
      {"mode 2 on a display surface", &Tqm_Chinese::DrawSmallText, 2, 0, "A" + ai + "b"},
      {"a background box", &Tqm_Chinese::DrawTextToMem, 0, 0x0841, "  " + name},
      {"spaces, no ink", &Tqm_Chinese::DrawTextToMem, 1, 0, "   "},
      {"large size with a '?' past the font", &Tqm_Chinese::DrawBigTextToMem, 1, 0,
       "ab" + Gbk(u8"国") + ai},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int round = 0; round < 2; ++round) {
      auto s = Canvas(200, 80);
      const uint64_t before = font_->StripPixels;
      (font_.get()->*c.draw)(20, 20, c.mode, 0xFFFF, c.back, 500, 24, c.s, *s, true);
      int x0 = s->Width, y0 = s->Height, x1 = -1, y1 = -1;
      for (int y = 0; y < s->Height; ++y)
        for (int x = 0; x < s->Width; ++x)
          if (s->Pixel(x, y) != 0x1234) {
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
          }
      const uint64_t box = x1 < 0 ? 0 : static_cast<uint64_t>(x1 - x0 + 1) * static_cast<uint64_t>(y1 - y0 + 1);
      EXPECT_EQ(font_->StripPixels - before, box) << "round " << round;
    }
  }
}

// A text found again by its bytes is drawn from the strips kept now: once
// they started again (the table filled by other texts, the font files read
// again, the other set loaded and then this one again), the same text drawn
// again leaves what a font that never drew it leaves.
TEST_F(FontTest, ATextDrawnAgainAfterTheStripsStartedAgainLeavesItsGlyphs) {
  const std::string name = "Lin" + Gbk(u8"令狐冲") + "7";
  const struct {
    const char* what;
    void (*startAgain)(Tqm_Chinese& font, Tqm_MemSur& scratch);
  } cases[] = {
      {"the table filled by other texts",
       [](Tqm_Chinese& font, Tqm_MemSur& scratch) {
         for (int i = 0; i < static_cast<int>(Tqm_Chinese::kKeptStrips) + 76; ++i)
           font.DrawSmallText(0, 0, 1, 0xFFFF, 0, 500, 16, std::to_string(i), scratch, true);
       }},
      {"the font files read again", [](Tqm_Chinese&, Tqm_MemSur&) { LoadFontData(); }},
      {"the other set and this one again",
       [](Tqm_Chinese& font, Tqm_MemSur& scratch) {
         font.Initialize(0);
         font.DrawSmallText(0, 0, 1, 0xFFFF, 0, 500, 16, "Lin", scratch, true);
         font.Initialize(1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto first = Canvas(120, 30), scratch = Canvas(120, 30);
    font_->DrawSmallText(5, 6, 1, 0xFFE0, 0, 500, 16, name, *first, true);
    c.startAgain(*font_, *scratch);
    auto again = Canvas(120, 30), expect = Canvas(120, 30);
    EXPECT_EQ(font_->DrawSmallText(5, 6, 1, 0xFFE0, 0, 500, 16, name, *again, true), 6 + 16);
    Tqm_Chinese fresh;
    fresh.DrawSmallText(5, 6, 1, 0xFFE0, 0, 500, 16, name, *expect, true);
    EXPECT_EQ(Checksum(*again), Checksum(*expect));
    EXPECT_EQ(Checksum(*again), Checksum(*first));
  }
}

// A text drawn again from the bytes where another lay (a name's buffer
// written over with another name of the same length), in another colour
// from the same bytes, or after the strips started again, leaves what a
// font that draws only the second text leaves.
TEST_F(FontTest, ATextDrawnFromTheBytesWhereAnotherLayIsDrawnAsItIsNow) {
  const struct {
    const char* what;
    std::string first, then;
    int32_t firstColour, thenColour;
    bool startAgain;
  } cases[] = {
      {"other bytes of the same length", "Lin" + Gbk(u8"令狐冲") + "7", "Yue" + Gbk(u8"岳不群") + "8", 0xFFE0,
       0xFFE0, false},
      {"the same bytes in another colour", "Lin" + Gbk(u8"令狐冲") + "7", "Lin" + Gbk(u8"令狐冲") + "7", 0xFFE0,
       0xF800, false},
      {"other bytes after the strips started again", "Lin7", "Yue8", 0xFFFF, 0xFFFF, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.first.size(), c.then.size());
    Tqm_Chinese font;
    std::string buffer = c.first;
    const char* const place = buffer.data();
    auto first = Canvas(120, 30), scratch = Canvas(120, 30);
    font.DrawSmallText(5, 6, 1, c.firstColour, 0, 500, 16, buffer, *first, true);
    if (c.startAgain) {
      // The table filled by other texts: the first text drawn again from
      // other bytes starts the strips again and is kept first, as before.
      for (int i = 1000; i < 1000 + static_cast<int>(Tqm_Chinese::kKeptStrips) - 1; ++i)
        font.DrawSmallText(0, 0, 1, 0xFFFF, 0, 500, 16, std::to_string(i), *scratch, true);
      const std::string elsewhere = c.first + std::string(20, ' ');
      font.DrawSmallText(0, 0, 1, c.firstColour, 0, 500, 16, std::string_view(elsewhere).substr(0, c.first.size()),
                         *scratch, true);
    }
    std::memcpy(buffer.data(), c.then.data(), c.then.size());
    ASSERT_EQ(buffer.data(), place);
    auto got = Canvas(120, 30), expect = Canvas(120, 30);
    EXPECT_EQ(font.DrawSmallText(5, 6, 1, c.thenColour, 0, 500, 16, buffer, *got, true), 6 + 16);
    Tqm_Chinese fresh;
    fresh.DrawSmallText(5, 6, 1, c.thenColour, 0, 500, 16, c.then, *expect, true);
    EXPECT_EQ(Checksum(*got), Checksum(*expect));
  }
}

// Names drawn every frame, each from its own buffer, as the name blocks
// draw them: enough of them that the places a text is remembered by share
// their sets. Between two frames some buffers are written over
// with another name of the same length, or drawn in another colour; every
// name drawn leaves what a font that draws only it leaves.
TEST_F(FontTest, ManyNamesDrawnFromTheirOwnBuffersEachFrameLeaveTheirGlyphs) {
  const std::string heads[] = {Gbk(u8"令狐冲"), Gbk(u8"任盈盈"), Gbk(u8"岳灵珊"), Gbk(u8"林平之")};
  const auto nameOf = [&](int i) { return heads[static_cast<size_t>(i) % 4] + std::to_string(1000 + i); };
  constexpr int kNames = 700;
  const size_t len = nameOf(0).size();
  std::vector<std::string> buffers;
  buffers.reserve(kNames);
  for (int i = 0; i < kNames; ++i) buffers.push_back(nameOf(i) + std::string(20, ' '));  // on the heap
  std::vector<int32_t> colours(kNames, 0xFFFF);
  Tqm_Chinese font;
  auto scratch = Canvas(120, 30);
  const auto drawAll = [&] {
    for (int i = 0; i < kNames; ++i)
      font.DrawSmallText(0, 0, 1, colours[static_cast<size_t>(i)], 0, 500, 16,
                         std::string_view(buffers[static_cast<size_t>(i)]).substr(0, len), *scratch, true);
  };
  // Two frames as they are, then one with every seventh name another and
  // every eleventh in another colour.
  drawAll();
  drawAll();
  for (int i = 0; i < kNames; i += 7) {
    const std::string other = nameOf((i + 350) % kNames);
    std::memcpy(buffers[static_cast<size_t>(i)].data(), other.data(), len);
  }
  for (int i = 0; i < kNames; i += 11) colours[static_cast<size_t>(i)] = 0xF800;
  drawAll();
  Tqm_Chinese fresh;
  for (int i = 0; i < kNames; i += 3) {
    SCOPED_TRACE(i);
    const std::string_view name = std::string_view(buffers[static_cast<size_t>(i)]).substr(0, len);
    auto got = Canvas(120, 30), expect = Canvas(120, 30);
    EXPECT_EQ(font.DrawSmallText(5, 6, 1, colours[static_cast<size_t>(i)], 0, 500, 16, name, *got, true), 6 + 16);
    fresh.DrawSmallText(5, 6, 1, colours[static_cast<size_t>(i)], 0, 500, 16, std::string(name), *expect, true);
    ASSERT_EQ(Checksum(*got), Checksum(*expect));
  }
}

// The names over a crowd of a thousand characters and the windows' texts,
// all drawn every frame, stay kept: the next frame lays none of them out
// again, and draws each as a font that draws only it.
TEST_F(FontTest, AThousandNamesAndTheWindowsTextsDrawnEachFrameAreLaidOutOnce) {
  const std::string head = Gbk(u8"令狐冲");
  constexpr int kTexts = 1500;
  std::vector<std::string> texts;
  for (int i = 0; i < kTexts; ++i) texts.push_back(head + std::to_string(i));
  Tqm_Chinese font;
  auto scratch = Canvas(120, 30);
  const auto frame = [&] {
    for (const std::string& t : texts) font.DrawSmallText(0, 0, 1, 0xFFFF, 0, 500, 16, t, *scratch, true);
  };
  frame();
  const uint64_t kept = font.TextsKept;
  EXPECT_EQ(kept, static_cast<uint64_t>(kTexts));
  frame();
  EXPECT_EQ(font.TextsKept, kept);
  Tqm_Chinese fresh;
  for (int i = 0; i < kTexts; i += 149) {
    SCOPED_TRACE(i);
    auto got = Canvas(120, 30), expect = Canvas(120, 30);
    font.DrawSmallText(5, 6, 1, 0xFFFF, 0, 500, 16, texts[static_cast<size_t>(i)], *got, true);
    fresh.DrawSmallText(5, 6, 1, 0xFFFF, 0, 500, 16, texts[static_cast<size_t>(i)], *expect, true);
    EXPECT_EQ(Checksum(*got), Checksum(*expect));
  }
  EXPECT_EQ(font.TextsKept, kept);
}

// A crowd's names drawn frame after frame, more of them than the kept
// strips' table holds, so that the strips start again in every frame and
// hundreds more are kept after each start: every name drawn then, kept
// before a start and laid out again or kept since, leaves what a font that
// draws only it leaves. The fonts share the cache surfaces, so what the
// other font leaves is taken before this one draws.
TEST_F(FontTest, NamesDrawnPastTheKeptStripsFrameAfterFrameLeaveTheirGlyphs) {
  const std::string head = Gbk(u8"令狐冲");
  const int total = static_cast<int>(Tqm_Chinese::kKeptStrips) + 476;
  std::vector<std::string> names;
  for (int i = 0; i < total; ++i) names.push_back(head + std::to_string(i));
  std::vector<uint64_t> expect(names.size());
  {
    Tqm_Chinese fresh;
    for (int i = 21; i < total; i += 53) {
      auto alone = Canvas(120, 30);
      fresh.DrawSmallText(5, 6, 1, 0xFFFF, 0, 500, 16, names[static_cast<size_t>(i)], *alone, true);
      expect[static_cast<size_t>(i)] = Checksum(*alone);
    }
  }
  auto scratch = Canvas(120, 30);
  for (int frames = 1; frames <= 2; ++frames) {
    for (const std::string& n : names) font_->DrawSmallText(0, 0, 1, 0xFFFF, 0, 500, 16, n, *scratch, true);
    for (int i = 21; i < total; i += 53) {
      SCOPED_TRACE(std::to_string(frames) + " " + std::to_string(i));
      auto got = Canvas(120, 30);
      EXPECT_EQ(font_->DrawSmallText(5, 6, 1, 0xFFFF, 0, 500, 16, names[static_cast<size_t>(i)], *got, true), 6 + 16);
      EXPECT_EQ(Checksum(*got), expect[static_cast<size_t>(i)]);
    }
  }
}

// A text drawn again at another wrap width is laid out at that width: the
// same text with the same look, first drawn wider or narrower, leaves what
// a font that draws it only at the second width leaves, on as many lines.
TEST_F(FontTest, ATextDrawnAgainAtAnotherWidthWrapsAtThatWidth) {
  const std::string name = "Lin" + Gbk(u8"令狐冲") + "7";
  const struct {
    int32_t first, then, lines;
  } cases[] = {{500, 40, 2}, {40, 500, 1}, {500, 24, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE("width " + std::to_string(c.first) + " then " + std::to_string(c.then));
    Tqm_Chinese font, fresh;
    auto first = Canvas(120, 80), got = Canvas(120, 80), expect = Canvas(120, 80);
    font.DrawSmallText(5, 6, 0, 0xFFE0, 0, c.first, 16, name, *first, true);
    EXPECT_EQ(font.DrawSmallText(5, 6, 0, 0xFFE0, 0, c.then, 16, name, *got, true), 6 + 16 * c.lines);
    EXPECT_EQ(fresh.DrawSmallText(5, 6, 0, 0xFFE0, 0, c.then, 16, name, *expect, true), 6 + 16 * c.lines);
    EXPECT_EQ(Checksum(*got), Checksum(*expect));
  }
}

// A text with a background box drawn into memory leaves the box out (its
// cells are keyed on the background colour), onto a display surface it
// leaves the box: the same text in the same look drawn first the one way,
// then the other, leaves each time what a font that draws it only that way
// leaves.
TEST_F(FontTest, ATextDrawnIntoMemoryAndOntoADisplaySurfaceKeepsEachWay) {
  const std::string name = "Lin" + Gbk(u8"令狐冲") + "7";
  for (bool memoryFirst : {true, false}) {
    SCOPED_TRACE(memoryFirst ? "memory first" : "display surface first");
    Tqm_Chinese font;
    auto mem = Canvas(120, 30), display = Canvas(120, 30);
    const auto drawMem = [&](Tqm_Chinese& f, Tqm_MemSur& s) {
      f.DrawTextToMem(5, 6, 0, 0xFFE0, 0x0841, 500, 16, name, s, true);
    };
    const auto drawDisplay = [&](Tqm_Chinese& f, Tqm_MemSur& s) {
      f.DrawSmallText(5, 6, 0, 0xFFE0, 0x0841, 500, 16, name, s, true);
    };
    if (memoryFirst) {
      drawMem(font, *mem);
      drawDisplay(font, *display);
    } else {
      drawDisplay(font, *display);
      drawMem(font, *mem);
    }
    Tqm_Chinese onlyMem, onlyDisplay;
    auto expectMem = Canvas(120, 30), expectDisplay = Canvas(120, 30);
    drawMem(onlyMem, *expectMem);
    drawDisplay(onlyDisplay, *expectDisplay);
    ASSERT_NE(Checksum(*expectMem), Checksum(*expectDisplay));
    EXPECT_EQ(Checksum(*mem), Checksum(*expectMem));
    EXPECT_EQ(Checksum(*display), Checksum(*expectDisplay));
  }
}

TEST_F(FontTest, DisplaySurfaceAndMemoryRoutinesAgree) {
  const std::string text = "Ab" + Gbk(u8"爱国");
  for (uint8_t mode = 0; mode <= 2; ++mode) {
    auto a = Canvas(120, 30), b = Canvas(120, 30);
    DrawText(3, 4, mode, 0xFFE0, 0, 500, 16, text, *a, true);
    font_->DrawTextToMem(3, 4, mode, 0xFFE0, 0, 500, 16, text, *b, true);
    EXPECT_EQ(Checksum(*a), Checksum(*b)) << int(mode);
  }
}

// A half-width glyph drawn again after the cache let it go is the one that
// a font which never drew it renders, in each mode, colours and size, and
// once the other set is loaded, that set's glyph.
TEST_F(FontTest, AGlyphTheCacheLetGoIsDrawnAgainAsRendered) {
  for (int c = 0; c < 3; ++c) GlyphCacheCapacity[c] = 3;
  const std::string text = "AbZ9q";
  struct Style {
    uint8_t mode;
    int32_t text, back;
  } styles[] = {{0, 0xFFFF, 1}, {1, 0xF800, 0}, {2, 0x07E0, 0x1111}, {1, 0xC618, 0}};
  const auto draw = [&](Tqm_Chinese& font, int kind, const Style& st) {
    auto s = Canvas(120, 30);
    if (kind == 0)
      font.DrawSmallText(2, 3, st.mode, st.text, st.back, 500, 16, text, *s, true);
    else if (kind == 1)
      font.DrawMidText(2, 3, st.mode, st.text, st.back, 500, 19, text, *s, true);
    else
      font.DrawBigTextToMem(2, 3, st.mode, st.text, st.back, 500, 24, text, *s, true);
    return Checksum(*s);
  };
  uint64_t setOne = 0;
  for (int round = 0; round < 3; ++round)
    for (int kind = 0; kind < 3; ++kind)
      for (const Style& st : styles) {
        Tqm_Chinese fresh;
        const uint64_t drawn = draw(*font_, kind, st);
        EXPECT_EQ(drawn, draw(fresh, kind, st)) << round << " " << kind << " " << int(st.mode);
        if (kind == 0 && st.mode == 0) setOne = drawn;
      }
  ASSERT_NE(setOne, 0u);
  font_->Initialize(0);
  for (int kind = 0; kind < 3; ++kind)
    for (const Style& st : styles) {
      Tqm_Chinese fresh;
      const uint64_t drawn = draw(*font_, kind, st);
      EXPECT_EQ(drawn, draw(fresh, kind, st)) << kind << " " << int(st.mode);
      if (kind == 0 && st.mode == 0) {
        EXPECT_NE(drawn, setOne);
      }
    }
}

TEST_F(FontTest, GlyphBits) {
  uint8_t buf[72];
  font_->GetGlyphBits(buf, 1, kSmallFullOffset + 30 * 5 + 29);
  EXPECT_EQ(0, std::memcmp(buf, SmallFontData.Bytes().data() + kSmallFullOffset + 150, 30));
  font_->GetGlyphBits(buf, 4, 48 * 65 + 47);
  EXPECT_EQ(0, std::memcmp(buf, LargeFontData.Bytes().data() + 48 * 65, 48));
  EXPECT_THROW(font_->GetGlyphBits(buf, 3, kLargeFontSize), std::out_of_range);
  EXPECT_THROW(font_->GetGlyphBits(buf, 2, 3), std::out_of_range);
  EXPECT_THROW(font_->GetGlyphBits(buf, 9, 100), std::out_of_range);
}

}  // namespace

namespace {

using fonttest::FontTest;

TEST_F(FontTest, FailedReloadKeepsTheLoadedSet) {
  std::filesystem::remove(root_ / "font" / "tatpc2.jpc");
  EXPECT_THROW(font_->Initialize(0), EFontError);
  EXPECT_EQ(FontSet, 1);
  EXPECT_EQ(SmallFontData.Bytes(), fonttest::SyntheticFont(1, 1));
}

}  // namespace

namespace {

TEST_F(FontTest, ACacheLeftWithoutCapacityStillDraws) {
  GlyphCacheCapacity[1] = 0;
  GlyphCacheCapacity[4] = 0;
  auto a = Canvas(100, 30);
  font_->DrawMidText(0, 0, 0, 0xFFFF, 1, 500, 19, "Ab" + Gbk(u8"中"), *a, false);
  EXPECT_TRUE(RegionTouched(*a, 0, 0, 20, 19));
  SetupGlyphCaches(2);
}

}  // namespace

namespace {

// The cache as a row of entries looked through from the first: a glyph in
// the same mode and colours is taken from the first entry that holds it,
// else it is drawn into the entry after the last one drawn.
struct GlyphCacheModel {
  struct Entry {
    int key = 0xFFFF, mode = 0, text = 0, back = 0;
  };
  std::vector<Entry> entries = std::vector<Entry>(kGlyphCacheMax[0]);
  int cursor = 0;
  uint64_t renders = 0;
  void Draw(int key, int mode, int text, int back, int capacity) {
    for (int i = 0; i < capacity; ++i) {
      const Entry& e = entries[static_cast<size_t>(i)];
      if (e.key == key && e.mode == mode && e.text == text && e.back == back) return;
    }
    const int i = cursor % capacity;
    cursor = (i + 1) % capacity;
    entries[static_cast<size_t>(i)] = Entry{key, mode, text, back};
    ++renders;
  }
};

// Glyphs in a few colours and modes drawn over and over, past the cache's
// capacity, while the capacity shrinks and grows again: every draw renders
// exactly when the first-entry look through the cache would, into the same
// entry.
TEST_F(FontTest, TheCacheKeepsTheEntriesOfALookThroughItsRow) {
  SetupGlyphCaches(0);
  Tqm_Chinese font;
  auto s = Canvas(60, 30);
  GlyphCacheModel model;
  const int capacities[] = {100, 40, 100, 7, 100};
  uint32_t step = 0;
  for (int capacity : capacities) {
    SCOPED_TRACE(capacity);
    GlyphCacheCapacity[0] = capacity;
    for (int k = 0; k < 400; ++k, ++step) {
      static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
      const int key = kLetters[(step * 37u) % (sizeof kLetters - 1)];
      const int mode = static_cast<int>(step / 7 % 3), text = step % 5 == 0 ? 0xF800 : 0xFFFF, back = 0;
      font.DrawSmallText(0, 0, static_cast<uint8_t>(mode), text, back, 60, 16, std::string(1, static_cast<char>(key)),
                         *s, false);
      model.Draw(key, mode, text, back, capacity);
      ASSERT_EQ(font.Renders, model.renders) << "draw " << step;
    }
    for (int i = 0; i < capacity; ++i) {
      const GlyphCacheEntry& e = font.Cache[0][static_cast<size_t>(i)];
      const GlyphCacheModel::Entry& m = model.entries[static_cast<size_t>(i)];
      EXPECT_EQ(e.Key, m.key) << i;
      EXPECT_EQ(e.Mode, m.mode) << i;
      EXPECT_EQ(e.TextColor, m.text) << i;
    }
  }
  SetupGlyphCaches(2);
}

}  // namespace
