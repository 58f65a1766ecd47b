#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"

TEST(Charset, NarrowLiteralsAreGbk) {
  const std::string s = "无法单独启动客户端，需要通过登陆器启动！";
  ASSERT_GE(s.size(), 4u);
  EXPECT_EQ(static_cast<unsigned char>(s[0]), 0xCE);
  EXPECT_EQ(static_cast<unsigned char>(s[1]), 0xDE);
  EXPECT_EQ(static_cast<unsigned char>(s[2]), 0xB7);
  EXPECT_EQ(static_cast<unsigned char>(s[3]), 0xA8);
}

TEST(Charset, GbkUtf8RoundTrip) {
  const std::string gbk = "爱ABC";
  const std::string utf8 = platform::GbkToUtf8(gbk);
  EXPECT_EQ(utf8, reinterpret_cast<const char*>(u8"爱ABC"));
  EXPECT_EQ(platform::Utf8ToGbk(utf8), gbk);
}

TEST(Charset, UnmappableBecomesQuestionMark) {
  // A lone lead byte at the end, and a byte pair that is not GBK.
  EXPECT_EQ(platform::GbkToUtf8(std::string("A\x81", 2)), "A?");
  EXPECT_EQ(platform::GbkToUtf8(std::string("\xFF", 1)), "?");
}

TEST(Charset, UpperCaseLeavesTrailBytes) {
  // 0xB0 0x61: 'a' as a trail byte must stay.
  const std::string s("a\xB0\x61z", 4);
  EXPECT_EQ(platform::UpperCaseGbk(s), std::string("A\xB0\x61Z", 4));
}
