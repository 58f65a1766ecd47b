// The font files: the writer's exact sizes and glyph sets, and the loader's
// refusal of missing and wrongly sized files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "font_fixture.h"
#include "genfont/genfont.h"
#include "platform/codepage.h"

namespace {

using fonttest::FontTest;
namespace fs = std::filesystem;

std::vector<uint8_t> FullGlyph(const TFontData& data, bool large, uint16_t g) {
  const size_t n = large ? kLargeFullBytes : kSmallFullBytes;
  const size_t at = (large ? kLargeFullOffset : kSmallFullOffset) + g * n;
  std::vector<uint8_t> bits(n);
  EXPECT_TRUE(data.CopyOut(at, n, bits.data()));
  return bits;
}

bool AnyInk(const std::vector<uint8_t>& v) {
  for (uint8_t b : v)
    if (b) return true;
  return false;
}

TEST_F(FontTest, GeneratedFilesHaveTheExactSizesAndBothSets) {
  const fs::path out = root_ / "generated";
  genfont::WriteFontFiles(out.string());
  EXPECT_EQ(fs::file_size(out / "font" / "tatpc1.twn"), kSmallFontSize);
  EXPECT_EQ(fs::file_size(out / "font" / "tatpc1.jpc"), kSmallFontSize);
  EXPECT_EQ(fs::file_size(out / "font" / "tatpc2.twn"), kLargeFontSize);
  EXPECT_EQ(fs::file_size(out / "font" / "tatpc2.jpc"), kLargeFontSize);

  ShareFolder = out.string() + "/";
  // 爱 is drawn at the glyph of 愛: traditional in .twn, simplified in .jpc.
  const std::string big5 = platform::Utf8ToBig5(reinterpret_cast<const char*>(u8"愛"));
  const uint16_t g = GlyphIndexOf(static_cast<uint8_t>(big5[0]), static_cast<uint8_t>(big5[1]));
  FontSet = 1;
  LoadFontData();
  const auto twnSmall = FullGlyph(SmallFontData, false, g), twnLarge = FullGlyph(LargeFontData, true, g);
  std::vector<uint8_t> halfA(15);
  ASSERT_TRUE(SmallFontData.CopyOut('A' * 15, 15, halfA.data()));
  FontSet = 0;
  LoadFontData();
  const auto jpcSmall = FullGlyph(SmallFontData, false, g), jpcLarge = FullGlyph(LargeFontData, true, g);
  EXPECT_TRUE(AnyInk(twnSmall));
  EXPECT_TRUE(AnyInk(twnLarge));
  EXPECT_TRUE(AnyInk(halfA));
  EXPECT_NE(twnSmall, jpcSmall);
  EXPECT_NE(twnLarge, jpcLarge);
  // A character that is the same in both sets has the same glyph.
  const std::string zhong = platform::Utf8ToBig5(reinterpret_cast<const char*>(u8"中"));
  const uint16_t z = GlyphIndexOf(static_cast<uint8_t>(zhong[0]), static_cast<uint8_t>(zhong[1]));
  const auto jpcZhong = FullGlyph(SmallFontData, false, z);
  FontSet = 1;
  LoadFontData();
  EXPECT_EQ(FullGlyph(SmallFontData, false, z), jpcZhong);
}

TEST_F(FontTest, WrongSizeOrMissingFilesAreRefused) {
  const std::vector<uint8_t> before = SmallFontData.Bytes();
  fonttest::WriteFile(root_ / "font" / "tatpc1.twn", std::vector<uint8_t>(kSmallFontSize + 1, 0));
  try {
    LoadFontData();
    FAIL() << "a font file of the wrong size was read";
  } catch (const EFontError& e) {
    EXPECT_EQ(std::string(e.what()), "font file font\\tatpc1.twn has 421141 bytes, expected 421140");
  }
  EXPECT_EQ(SmallFontData.Bytes(), before);
  fonttest::WriteFile(root_ / "font" / "tatpc2.twn", std::vector<uint8_t>(100, 0));
  EXPECT_THROW(LoadFontData(), EFontError);
  fs::remove(root_ / "font" / "tatpc2.twn");
  try {
    LoadFontData();
    FAIL() << "a missing font file was not reported";
  } catch (const EFontError& e) {
    EXPECT_EQ(std::string(e.what()), "font file font\\tatpc2.twn not found");
  }
  EXPECT_EQ(SmallFontData.Bytes(), before);
}

// The loaded fonts are the files as they were when loaded: a file rewritten
// in place afterwards, with other glyphs or cut short, changes nothing until
// the next load, which refuses the short file and keeps them.
TEST_F(FontTest, LoadedFontsKeepTheirBytesWhenTheFilesChangeAfterwards) {
  fonttest::WriteFile(root_ / "font" / "tatpc1.twn", fonttest::SyntheticFont(1, 0));
  fonttest::WriteFile(root_ / "font" / "tatpc2.twn", std::vector<uint8_t>(10, 0));
  EXPECT_EQ(SmallFontData.Bytes(), fonttest::SyntheticFont(1, 1));
  EXPECT_EQ(LargeFontData.Bytes(), fonttest::SyntheticFont(2, 1));
  uint8_t bits[kLargeFullBytes];
  font_->GetGlyphBits(bits, 3, kLargeFontSize - 1);
  EXPECT_EQ(bits[kLargeFullBytes - 1], fonttest::SyntheticFont(2, 1).back());
  EXPECT_THROW(LoadFontData(), EFontError);
  EXPECT_EQ(SmallFontData.Bytes(), fonttest::SyntheticFont(1, 1));
  fonttest::WriteFile(root_ / "font" / "tatpc2.twn", fonttest::SyntheticFont(2, 0));
  LoadFontData();
  EXPECT_EQ(SmallFontData.Bytes(), fonttest::SyntheticFont(1, 0));
  EXPECT_EQ(LargeFontData.Bytes(), fonttest::SyntheticFont(2, 0));
}

TEST_F(FontTest, FilesAreReadUnscrambled) {
  EXPECT_EQ(SmallFontData.Bytes(), fonttest::SyntheticFont(1, 1));
  EXPECT_EQ(LargeFontData.Bytes(), fonttest::SyntheticFont(2, 1));
}

}  // namespace
