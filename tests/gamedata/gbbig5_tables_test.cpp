// The compiled-in conversion tables: their counts and fixed entries.
#include <gtest/gtest.h>

#include <iconv.h>

#include <string>

#include "gamedata/gb_big5.h"
#include "platform/codepage.h"

namespace {

// Joins the bytes with the lead byte high, so "\xB0\xA1" gives 0xB0A1. Each char goes through
// uint8_t first, because a signed char above 0x7F would sign-extend and spoil the upper bits. The
// string must hold two bytes.
uint16_t Code(const std::string& two) {
  return static_cast<uint16_t>(static_cast<uint8_t>(two[0]) << 8 | static_cast<uint8_t>(two[1]));
}

// The system code page's code of a double-byte character, or 0.
uint16_t SystemCode(uint16_t code, platform::CodePage from, platform::CodePage to) {
  std::string out = platform::Convert(CodeToPair(code), from, to);
  // Anything but exactly two bytes counts as no double-byte counterpart.
  return out.size() == 2 ? Code(out) : 0;
}

// Turns a table position back into its code. Each lead byte covers 157 trails: 63 from 0x40 to
// 0x7E, then 94 from 0xA1 to 0xFE. So 62 gives 0xA17E, 63 gives 0xA1A1 and 157 gives 0xA240.
uint16_t Big5At(int i) {
  const int lead = 0xA1 + i / 157, t = i % 157;
  return static_cast<uint16_t>(lead << 8 | (t < 63 ? 0x40 + t : 0xA1 + t - 63));
}

bool IsGb2312(uint16_t code) {
  iconv_t cd = iconv_open("UTF-8", "GB2312");
  std::string in = CodeToPair(code);
  char out[8];
  char* ip = in.data();
  char* op = out;
  size_t il = 2, ol = sizeof out;
  // Both input bytes must be consumed as well, or the pair was not one whole character.
  const bool ok = iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1) && il == 0;
  iconv_close(cd);
  return ok;
}

class Tables : public ::testing::Test {
 protected:
  void SetUp() override { ResetConversionTables(); }
  void TearDown() override { ResetConversionTables(); }
};

// Puts each assigned hanzi code into exactly one class, so the order of the branches matters: the
// two exact values are tested before the ranges of lead bytes. The classes add up to 72 rows of 94
// less 5 unassigned codes: 18 + 4270 + 2353 + 121 + 1 = 6763.
TEST_F(Tables, GbHanziRowsHaveTheStatedCounts) {
  int same = 0, traditional = 0, placeholders = 0, spaces = 0, hongKong = 0, roundTrips = 0;
  for (int lead = 0xB0; lead <= 0xF7; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      const uint16_t gb = static_cast<uint16_t>(lead << 8 | trail);
      if (gb >= 0xD7FA && gb <= 0xD7FE) continue;
      const uint16_t v = GbToBig5Table[(lead - 0xA1) * 94 + (trail - 0xA1)];
      const int vLead = v >> 8;
      if (v == 0xA1BC) {
        ++placeholders;
      } else if (v == kNoCounterpart) {
        ++spaces;
      } else if (vLead < 0xA1) {
        ++hongKong;
      } else if (vLead == 0xFB || vLead == 0xFE) {
        ++hongKong;
      } else if (v == SystemCode(gb, platform::CodePage::Gbk, platform::CodePage::Big5)) {
        ++same;
      } else {
        ++traditional;
        // Only the traditional class is tried in reverse; 2353 - 2250 leaves 103 codes that do not
        // come back to themselves.
        if (Big5ToGb(CodeToPair(v)) == CodeToPair(gb)) ++roundTrips;
      }
    }
  }
  // The 18 Hong Kong codes: 17 of the same character, and 鲇 as 鮎.
  EXPECT_EQ(hongKong, 18);
  EXPECT_EQ(same + 17, 4287);
  EXPECT_EQ(traditional + 1, 2354);
  EXPECT_EQ(placeholders, 121);
  EXPECT_EQ(spaces, 1);
  EXPECT_EQ(roundTrips, 2250);
}

TEST_F(Tables, GbSymbolRowsAndUnassignedEntries) {
  int same = 0, lookAlike = 0, spaces = 0;
  for (int lead = 0xA1; lead <= 0xA9; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      const uint16_t gb = static_cast<uint16_t>(lead << 8 | trail);
      if (!IsGb2312(gb)) continue;
      const uint16_t v = GbToBig5Table[GbIndex(CodeToPair(gb))];
      if (v == kNoCounterpart) ++spaces;
      else if (v == SystemCode(gb, platform::CodePage::Gbk, platform::CodePage::Big5) ||
               (v >= 0xC6E7 && v <= 0xC7F2))
        ++same;
      else ++lookAlike;
    }
  }
  EXPECT_EQ(same + lookAlike + spaces, 682);
  EXPECT_EQ(lookAlike, 50);
  EXPECT_EQ(spaces, 216);
  // 8836 is 94 * 94, one past the position of 0xFEFE, so this is the tail behind the full square
  // of codes.
  for (int i = 8836; i <= 13000; ++i) ASSERT_EQ(GbToBig5Table[i], kNoCounterpart) << i;
  for (int k = 0; k < 5; ++k) EXPECT_EQ(GbToBig5Table[GbIndex(CodeToPair(0xD7FA + k))], 0x9657 + k);
  EXPECT_EQ(GbToBig5Table[GbIndex(CodeToPair(0xF8A1))], 0xC2C8);
}

// The bounds split the table into symbols, two hanzi blocks and the end from 0xFA40. Codes between
// the blocks, such as 0xC6E7 or 0xF9D7, enter no count, which is why some are checked singly at
// the end. Of the 471 symbol entries, 37 are neither the system's code nor empty and also stay
// uncounted.
TEST_F(Tables, Big5TableHasTheStatedCounts) {
  int simplified1 = 0, simplified2 = 0, symbolsSame = 0, symbolSpaces = 0;
  for (int i = 0; i < kBig5ToGbCount; ++i) {
    const uint16_t b = Big5At(i);
    const uint16_t v = Big5ToGbTable[i];
    const uint16_t self = SystemCode(b, platform::CodePage::Big5, platform::CodePage::Gbk);
    if (b < 0xA440) {
      if (v == kNoCounterpart) ++symbolSpaces;
      else if (v == self) ++symbolsSame;
    } else if (b <= 0xC67E) {
      if (v != self) ++simplified1;
    } else if (b >= 0xC940 && b <= 0xF9D5) {
      if (v != self) ++simplified2;
    } else if (b >= 0xFA40) {
      ASSERT_EQ(v, kNoCounterpart);
    }
  }
  EXPECT_EQ(simplified1, 1973);
  EXPECT_EQ(simplified2, 700);
  EXPECT_EQ(symbolsSame, 370);
  EXPECT_EQ(symbolSpaces, 64);
  EXPECT_EQ(Big5ToGbTable[Big5Index(CodeToPair(0xC6E7))], 0xEBCA);
  EXPECT_EQ(Big5ToGbTable[Big5Index(CodeToPair(0xC6F9))], 0xA4B3);
  EXPECT_EQ(Big5ToGbTable[Big5Index(CodeToPair(0xF9D7))], 0xD0E2);
  EXPECT_EQ(Big5ToGbTable[Big5Index(CodeToPair(0xF9D9))], 0xC7BD);
}

}  // namespace
