/*
 * Checks identity card numbers, the local address, the item kind groups and small byte helpers
 * against known results. The tests that judge whole card numbers by age fix the wall clock at 15
 * June 2026, because the result depends on today's date. The address tests replace system facts
 * shared by the whole process and reset them before they end.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

#include "base/qm_sharedutil.h"
#include "platform/clock.h"
#include "platform/sysinfo.h"

namespace {

// Builds a number with a correct check character from 17 digits.
std::string WithCheck(const std::string& first17) { return first17 + IdentityCheckChar(first17); }

// The check character comes from a weighted sum of the 17 digits, taken modulo 11. For
// 11010519491231002 the sum is 167, the remainder 2, and remainder 2 is written as X.
TEST(IdentityCard, CheckCharacter) {
  // Published sample numbers of the standard.
  EXPECT_EQ(IdentityCheckChar("11010519491231002"), 'X');
  EXPECT_EQ(IdentityCheckChar("44052418800101001"), '4');
  EXPECT_EQ(IdentityCheckChar("110105194912310021"), 'X');  // only the first 17 count
  EXPECT_THROW(IdentityCheckChar("1101051949123100A"), std::invalid_argument);
  EXPECT_THROW(IdentityCheckChar("1101051949"), std::invalid_argument);
}

// Code 1 is a wrong length, 2 the century, 3 the month, 4 a day outside 1 to 31, 5 a 31st in a
// shorter month, 6 a 29 February outside a leap year, 7 the check character and 8 the age.
// WithCheck keeps the last character right, so a date case can't fail for it. The age must be past
// the 18th birthday: born 2008-06-14 passes, 2008-06-15 does not.
TEST(IdentityCard, ResultCodes) {
  platform::FakeClock clock(0, {2026, 6, 15, 10, 0, 0, 0, 1});
  const struct {
    const char* name;
    std::string number;
    int32_t code;
  } cases[] = {
      {"adult", WithCheck("11010519800101001"), 0},
      {"short", "110105198001010", 1},
      {"long", WithCheck("11010519800101001") + "1", 1},
      {"century 17", WithCheck("11010517800101001"), 2},
      {"century 21", WithCheck("11010521000101001"), 2},
      {"century 18", WithCheck("11010518800101001"), 0},
      {"month 0", WithCheck("11010519800001001"), 3},
      {"month 13", WithCheck("11010519801301001"), 3},
      {"jan 32", WithCheck("11010519800132001"), 4},
      {"day 0", WithCheck("11010519800100001"), 4},
      {"apr 31", WithCheck("11010519800431001"), 5},
      {"1990-02-29", WithCheck("11010519900229001"), 6},
      {"2000-02-29 passes the date", WithCheck("11010520000229001"), 0},
      {"1900-02-29 (not leap)", WithCheck("11010519000229001"), 6},
      {"2004-02-29", WithCheck("11010520040229001"), 0},
      {"wrong check", "110105198001010010", 7},
      {"18 years and one day", WithCheck("11010520080614001"), 0},
      {"18th birthday", WithCheck("11010520080615001"), 8},
      {"birthday later this year", WithCheck("11010520080720001"), 8},
      {"17 years", WithCheck("11010520090101001"), 8},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckIdentityCardNo(c.number), c.code) << c.name << " " << c.number;
}

TEST(IdentityCard, LowerCaseXCountsAsX) {
  platform::FakeClock clock(0, {2026, 6, 15, 10, 0, 0, 0, 1});
  EXPECT_EQ(CheckIdentityCardNo("11010519491231002X"), 0);
  EXPECT_EQ(CheckIdentityCardNo("11010519491231002x"), 0);
}

TEST(IdentityCard, NonDigitsAreConversionErrors) {
  EXPECT_THROW(CheckIdentityCardNo("110105AB8001010010"), std::invalid_argument);  // century
  EXPECT_THROW(CheckIdentityCardNo("1101051980a1010010"), std::invalid_argument);  // month
  // The date in this number is valid, so the letter in the first place is met only when the check
  // character is computed.
  EXPECT_THROW(CheckIdentityCardNo("A10105198001010010"), std::invalid_argument);  // check digits
}

TEST(LocalAddress, LastOfAnyNumberOfAddresses) {
  std::vector<std::string> many;
  for (int i = 1; i <= 20; ++i) many.push_back("10.0.0." + std::to_string(i));
  platform::SystemFactOverrides().ipv4Addresses = many;
  EXPECT_EQ(GetLocalIPList(), "10.0.0.20");
  platform::SystemFactOverrides().ipv4Addresses = std::vector<std::string>{"192.168.1.5"};
  EXPECT_EQ(GetLocalIPList(), "192.168.1.5");
  platform::SystemFactOverrides().ipv4Addresses = std::vector<std::string>{};
  EXPECT_EQ(GetLocalIPList(), "");
  // The overrides outlive the test body, so without this reset later tests would see the empty
  // address list.
  platform::ResetSystemFacts();
}

// The address is what the host name resolves to, not an interface's: a name
// that does not resolve gives none.
TEST(LocalAddress, TheHostNameResolvesToTheAddress) {
  platform::SystemFactOverrides().hostName = "localhost";
  EXPECT_EQ(GetLocalIPList(), "127.0.0.1");
  platform::SystemFactOverrides().hostName = "";
  EXPECT_EQ(GetLocalIPList(), "");
  platform::ResetSystemFacts();
}

// The groups are not plain ranges: 34 and 45 form their own group, cut out of the neighbours
// around them, while 44, 46 and 47 belong with 18 to 39, and 50 with 40 to 43. Kinds 48, 49, 51
// and 255 belong to none.
TEST(ItemKinds, PartitionTheKinds) {
  const struct {
    uint8_t kind;
    int container;  // 0..4 in the order of the tests, -1 for none
  } cases[] = {{0, 0}, {9, 0}, {10, 1}, {17, 1}, {18, 2}, {33, 2}, {34, 3}, {35, 2}, {39, 2}, {40, 4}, {42, 4},
               {43, 4}, {44, 2}, {45, 3}, {46, 2}, {47, 2}, {48, -1}, {49, -1}, {50, 4}, {51, -1}, {255, -1}};
  for (const auto& c : cases) {
    const bool in[5] = {IsItemKind0To9(c.kind), IsItemKind10To17(c.kind), IsItemKind18To39(c.kind),
                        IsItemKind34Or45(c.kind), IsItemKind40To43(c.kind)};
    // Checks all five tests for each kind, so a kind claimed by two groups fails just as one
    // claimed by the wrong group does.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(in[k], k == c.container) << int(c.kind) << " container " << k;
  }
  // Kind 42 has a test of its own besides its place in the 40 to 43 group, so the two overlap on
  // purpose of the table above.
  EXPECT_TRUE(IsItemKind42(42));
  EXPECT_FALSE(IsItemKind42(43));
}

TEST(SmallHelpers, BandsBytesAndBits) {
  // The pairs sit on the edges of the bands: up to 24 gives 3, 25 to 49 gives 4, 76 to 100 gives
  // 2. Both 50 to 75 and values above 100 give 0, so 0 does not tell the two apart.
  const std::pair<uint8_t, uint8_t> bands[] = {{0, 3}, {24, 3}, {25, 4}, {49, 4}, {50, 0},
                                                {75, 0}, {76, 2}, {100, 2}, {101, 0}, {255, 0}};
  for (auto [value, code] : bands) EXPECT_EQ(PercentBandCode(value), code) << int(value);
  // The second argument adds half its value, rounded down, times 65536: 3 adds 65536 once, and
  // 0xFF adds it 127 times.
  EXPECT_EQ(WordPlusHighBits(5, 3), 65541u);
  EXPECT_EQ(WordPlusHighBits(0xFFFF, 0xFF), 0xFFFFu + 127u * 65536u);
  EXPECT_TRUE(IsOne(1));
  EXPECT_FALSE(IsOne(2));
  EXPECT_TRUE(FirstByteIsOne("\x01z"));
  EXPECT_FALSE(FirstByteIsOne("z"));
  EXPECT_THROW(FirstByteIsOne(""), std::out_of_range);
}

TEST(SmallHelpers, SetBitField) {
  std::array<uint8_t, 4> buf = {0xFF, 0xFF, 0x00, 0x00};
  // Clearing the three bits turns 0xFF into 0xC7, and 5 shifted left by 3 is 0x28, which together
  // make 0xEF.
  SetBitField(buf, 0x7, 3, 0x5);  // bits 3..5 of byte 0 := 101
  EXPECT_EQ(buf[0], 0xEF);
  EXPECT_EQ(buf[1], 0xFF);
  // Bit 15 is byte 1, shift 7. The word there is 0x00FF with the low byte first, and clearing mask
  // 0x180 leaves 0x007F.
  SetBitField(buf, 0x3, 15, 0x0);  // bits 7..8 of the word at byte 1: crosses into byte 2
  EXPECT_EQ(buf[1], 0x7F);
  EXPECT_EQ(buf[2], 0x00);
  SetBitField(buf, 0xF, 22, 0xF);  // at byte 2, shift 6: bits 6..9
  EXPECT_EQ(buf[2], 0xC0);
  EXPECT_EQ(buf[3], 0x03);
  SetBitField(buf, 0x1, 8, 0xFE);  // value bits outside the mask are dropped
  EXPECT_EQ(buf[1], 0x7E);
  EXPECT_THROW(SetBitField(buf, 0x1, 24, 1), std::out_of_range);  // word would end past the buffer
  // Even a field that fits in the first byte needs a second one, because the change is made on a
  // two-byte word.
  EXPECT_THROW(SetBitField(std::span<uint8_t>(buf.data(), 1), 0x1, 0, 1), std::out_of_range);
}

}  // namespace
