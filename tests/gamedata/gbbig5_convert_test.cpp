// GbToBig5 / Big5ToGb, the setters, HexToInt, the override files and the
// code-page converter.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "gamedata/font_order.h"
#include "gamedata/gb_big5.h"
#include "gamedata/gbbig5_convert.h"
#include "gendata/generator.h"
#include "platform/codepage.h"

namespace {

std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }
std::string Gbk(const char8_t* s) { return platform::Utf8ToGbk(U8(s)); }
std::string Big5(const char8_t* s) { return platform::Utf8ToBig5(U8(s)); }
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s += static_cast<char>(c);
  return s;
}

class Conversion : public ::testing::Test {
 protected:
  void SetUp() override { ResetConversionTables(); }
  void TearDown() override { ResetConversionTables(); }
};

TEST_F(Conversion, SimplifiedAndTraditionalForms) {
  struct Case {
    const char8_t* gb;
    const char8_t* big5;
  } cases[] = {{u8"爱", u8"愛"}, {u8"后", u8"後"}, {u8"发", u8"發"}, {u8"个", u8"個"},
               {u8"国", u8"國"}, {u8"这", u8"這"}, {u8"伲", u8"你"}, {u8"中文abc", u8"中文abc"}};
  for (const auto& c : cases) EXPECT_EQ(GbToBig5(Gbk(c.gb), true), Big5(c.big5)) << U8(c.gb);
  struct Back {
    const char8_t* big5;
    const char8_t* gb;
  } backs[] = {{u8"著", u8"着"}, {u8"這", u8"这"}, {u8"愛", u8"爱"}, {u8"幹", u8"干"},
               {u8"裡", u8"里"}, {u8"後", u8"後"}};
  for (const auto& b : backs) EXPECT_EQ(Big5ToGb(Big5(b.big5)), Gbk(b.gb)) << U8(b.big5);
  // 爱 -> 愛 -> 爱; 后 -> 後 stays 後.
  EXPECT_EQ(Big5ToGb(GbToBig5(Gbk(u8"爱国"), true)), Gbk(u8"爱国"));
  EXPECT_EQ(Big5ToGb(GbToBig5(Gbk(u8"后"), true)), Gbk(u8"後"));
}

TEST_F(Conversion, GbToBig5EdgeCases) {
  const std::string ai = Gbk(u8"爱");
  EXPECT_EQ(GbToBig5(ai, false), ai);
  EXPECT_EQ(GbToBig5("", true), "");
  EXPECT_EQ(GbToBig5("Hello, 1!", true), "Hello, 1!");
  // A last single byte: 0xA2 stays, 0xB0 goes with an appended space to entry 1281.
  EXPECT_EQ(GbToBig5(Bytes({'A', 0xA2}), true), Bytes({'A', 0xA2}));
  EXPECT_EQ(GbIndex(Bytes({0xB0, ' '})), 1281);
  EXPECT_EQ(GbToBig5(Bytes({'A', 0xB0}), true), "A  ");
  // GBK outside GB2312: lead 0x81..0xA0 byte by byte; B0 40 -> entry 1313, two spaces.
  EXPECT_EQ(GbToBig5(Bytes({0x81, 0x40}), true), Bytes({0x81, 0x40}));
  EXPECT_EQ(GbIndex(Bytes({0xB0, 0x40})), 1313);
  EXPECT_EQ(GbToBig5(Bytes({0xB0, 0x40}), true), "  ");
  EXPECT_EQ(GbToBig5(Gbk(u8"齄"), true), "  ");
  EXPECT_EQ(GbToBig5(Bytes({0xA1, 0xA1}), true), "  ");
  EXPECT_EQ(Big5ToGb(Bytes({0xA1, 0x40})), Bytes({0xA1, 0xA1}));
  EXPECT_EQ(GbToBig5(Gbk(u8"①"), true), "  ");
  // DE B9 goes through entry 13000.
  EXPECT_EQ(GbIndex(Bytes({0xDE, 0xB9})), 13000);
  EXPECT_EQ(GbToBig5(Bytes({0xDE, 0xB9}), true), "  ");
  ASSERT_TRUE(SetGbToBig5Entry(13000, 0xA440));
  EXPECT_EQ(GbToBig5(Bytes({0xDE, 0xB9}), true), Bytes({0xA4, 0x40}));
  // A0 FF is admitted by the index test.
  EXPECT_EQ(GbIndex(Bytes({0xA0, 0xFF})), 0);
  EXPECT_EQ(GbToBig5(Bytes({0xA0, 0xFF}), true), CodeToPair(GbToBig5Table[0]));
}

TEST_F(Conversion, ZeroByteCopiesSixBytes) {
  const std::string ai = Gbk(u8"爱");
  const std::string link = Bytes({0x00}) + ai + ai + "x";
  EXPECT_EQ(GbToBig5(link + ai, true), link + Big5(u8"愛"));
  EXPECT_EQ(Big5ToGb(link + Big5(u8"愛")), link + ai);
  const std::string tail = Bytes({'a', 0x00, 0xB0, 0xA1});
  EXPECT_EQ(GbToBig5(tail, true), tail);
  EXPECT_EQ(Big5ToGb(tail), tail);
}

TEST_F(Conversion, Big5ToGbPassesOtherBytes) {
  EXPECT_EQ(Big5ToGb(""), "");
  EXPECT_EQ(Big5ToGb("plain text"), "plain text");
  EXPECT_EQ(Big5ToGb(Bytes({0xFF, 0xA1})), Bytes({0xFF, 0xA1}));
  EXPECT_EQ(Big5ToGb(Bytes({0xA4, 0x30})), Bytes({0xA4, 0x30}));
  EXPECT_TRUE(IsBig5Char(Bytes({0xA1, 0x40})));
  EXPECT_FALSE(IsBig5Char(Bytes({0xA1, 0x7F})));
  EXPECT_FALSE(IsBig5Char(Bytes({0xA0, 0xA1})));
  EXPECT_FALSE(IsBig5Char(Bytes({0xA1})));
  EXPECT_EQ(Big5Index(Bytes({0xA1, 0x3F})), -1);
  EXPECT_EQ(Big5Index(Bytes({0xA2})), -1);
}

TEST_F(Conversion, SettersAndHexToInt) {
  EXPECT_TRUE(SetBig5ToGbEntry(0, 0x10000));
  EXPECT_EQ(Big5ToGbTable[0], kNoCounterpart);
  const uint16_t before = GbToBig5Table[0];
  EXPECT_FALSE(SetGbToBig5Entry(0, 0x10000));
  EXPECT_EQ(GbToBig5Table[0], before);
  EXPECT_FALSE(SetGbToBig5Entry(13001, 0x1234));
  EXPECT_FALSE(SetGbToBig5Entry(-1, 0x1234));
  EXPECT_FALSE(SetBig5ToGbEntry(14758, 0x1234));
  EXPECT_TRUE(SetBig5ToGbEntry(14757, 0x1234));
  EXPECT_EQ(Big5ToGbTable[14757], 0x1234);
  EXPECT_EQ(HexToInt("A4A1"), 42145);
  EXPECT_EQ(HexToInt("a4a1"), 0);
  EXPECT_EQ(HexToInt("12G4"), 0);
  EXPECT_EQ(HexToInt(""), 0);
  EXPECT_EQ(HexToInt("FFFFFFFFFFFF"), 0x7FFFFFFF);
}

TEST_F(Conversion, OverrideFiles) {
  const auto dir = std::filesystem::temp_directory_path() / ("font_order_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "dat");
  std::vector<std::string> log;
  auto logger = [&](const std::string& s) { log.push_back(s); };
  // Both missing, or only the second: one line naming the first file,
  // nothing changed.
  EXPECT_FALSE(LoadFontOrderFiles(dir.string(), logger));
  EXPECT_EQ(log, (std::vector<std::string>{"Qo_Read(dat\\FontAr.dat) -> Do Not Find File!"}));
  log.clear();
  std::ofstream(dir / "dat" / "FontAr.dat", std::ios::binary) << ScrambleFontOrder("13000,a440\n");
  EXPECT_FALSE(LoadFontOrderFiles(dir.string(), logger));
  EXPECT_EQ(log, (std::vector<std::string>{"Qo_Read(dat\\FontAr.dat) -> Do Not Find File!"}));
  EXPECT_NE(GbToBig5Table[13000], 0xA440);
  log.clear();
  {
    std::ofstream gb(dir / "dat" / "FontAr.dat", std::ios::binary);
    gb << ScrambleFontOrder("13000,a440\r\n5\n13001,1234\n7 B0A1 extra\n");
    std::ofstream b5(dir / "dat" / "FontAr_BIG5.dat", std::ios::binary);
    b5 << ScrambleFontOrder("0,10000\n99999,1\n");
  }
  ASSERT_TRUE(LoadFontOrderFiles(dir.string(), logger));
  EXPECT_EQ(GbToBig5Table[13000], 0xA440);
  EXPECT_EQ(GbToBig5Table[7], 0xB0A1);
  EXPECT_EQ(Big5ToGbTable[0], kNoCounterpart);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "Qo_Read(dat\\FontAr.dat) SpitCount > 2");
  EXPECT_EQ(log[1], "Qo_Read(dat\\FontAr.dat) AddGBOrder is Error!(fileindex=3, GBOrder[13001]=4660)");
  EXPECT_EQ(log[2], "Qo_Read(dat\\FontAr_BIG5.dat) AddBID5Order is Error!(fileindex=2, GBOrder[99999]=1)");
  std::filesystem::remove_all(dir);
}

TEST_F(Conversion, SystemCodePageConverter) {
  std::string r = "x";
  TGBBIG5Convert::ConvertGbToBig5("", r);
  EXPECT_EQ(r, "");
  TGBBIG5Convert::ConvertBig5ToGb("", r);
  EXPECT_EQ(r, "");
  TGBBIG5Convert::ConvertGbToBig5("ASCII 123", r);
  EXPECT_EQ(r, "ASCII 123");
  TGBBIG5Convert::ConvertGbToBig5(Gbk(u8"爱国，后来"), r);
  EXPECT_EQ(r, Big5(u8"愛國，後來"));
  std::string back;
  TGBBIG5Convert::ConvertBig5ToGb(Big5(u8"愛國"), back);
  EXPECT_EQ(back, Gbk(u8"爱国"));
  // Up to the first zero byte.
  TGBBIG5Convert::ConvertGbToBig5(Gbk(u8"爱") + std::string(1, '\0') + "tail", r);
  EXPECT_EQ(r, Big5(u8"愛"));
  // Both families agree on the characters.
  const std::string text = Gbk(u8"这个国家的发展");
  TGBBIG5Convert::ConvertGbToBig5(text, r);
  EXPECT_EQ(r, GbToBig5(text, true));
}

}  // namespace

namespace {

// The sample data's override files load without a complaint and give DE B9
// its traditional code.
TEST(SampleOverrides, GiveDeB9ItsCode) {
  ResetConversionTables();
  const auto dir = std::filesystem::temp_directory_path() / ("font_order_sample_" + std::to_string(::getpid()));
  bool written = false;
  for (const auto& family : gendata::Families()) {
    if (family.name != "fonts") continue;
    family.write(dir.string());
    written = true;
  }
  ASSERT_TRUE(written);
  std::vector<std::string> log;
  ASSERT_TRUE(LoadFontOrderFiles(dir.string(), [&](const std::string& s) { log.push_back(s); }));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(GbToBig5(Bytes({0xDE, 0xB9}), true), Bytes({0xC2, 0xC8}));
  EXPECT_EQ(Big5Index(Bytes({0xC2, 0xC8})), 5283);
  EXPECT_EQ(Big5ToGb(Bytes({0xC2, 0xC8})), Bytes({0xDE, 0xB9}));
  ResetConversionTables();
  std::filesystem::remove_all(dir);
}

}  // namespace
