#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"

namespace {

using platform::CodePage;

std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

TEST(CodePage, ConversionTable) {
  struct Case { std::string in; CodePage from, to; std::string out; } cases[] = {
      {"\x80", CodePage::Gbk, CodePage::Utf8, U8(u8"€")},  // 0x80 is the euro sign in CP936
      {U8(u8"€"), CodePage::Utf8, CodePage::Gbk, "\x80"},
      {"\xD6\xD0\xCE\xC4", CodePage::Gbk, CodePage::Utf8, U8(u8"中文")},
      {"\xA4\xA4\xA4\xE5", CodePage::Big5, CodePage::Utf8, U8(u8"中文")},
      {U8(u8"愛"), CodePage::Utf8, CodePage::Big5, "\xB7\x52"},
      {U8(u8"爱"), CodePage::Utf8, CodePage::Big5, "?"},           // no traditional form in BIG5
      {U8(u8"x😀y"), CodePage::Utf8, CodePage::Gbk, "x?y"},       // not in GBK
      {"a\xFF" "b", CodePage::Utf8, CodePage::Gbk, "a?b"},          // broken UTF-8
      {std::string("a\0b", 3), CodePage::Gbk, CodePage::Utf8, std::string("a\0b", 3)},
      {"", CodePage::Gbk, CodePage::Utf8, ""},
      {"\xB0\xA1", CodePage::Gbk, CodePage::Gbk, "\xB0\xA1"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::Convert(c.in, c.from, c.to), c.out) << c.in;
}

TEST(CodePage, UpperCaseTouchesOnlyLettersOutsideDoubleByteCharacters) {
  struct Case { std::string in, out; } cases[] = {
      {"abcXYZ09", "ABCXYZ09"},
      {"\x81\x61" "a", "\x81\x61" "A"},  // 'a' as a trail byte stays
      {"\xC4\xE3z", "\xC4\xE3Z"},
      {"z\x81", "Z\x81"},                 // a lone lead byte at the end
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::UpperCaseGbk(c.in), c.out) << c.in;
}

}  // namespace
