/*
 * Checks the text helpers: fields, account names, numbers, character sets, item links and cuts
 * between characters. Several of them depend on state outside their arguments, namely the locale
 * flag, the overridden system facts, the recorded dialogs, the item tables and the current note
 * form. Tests that change such state set it first and restore it at the end, because the tests
 * share one process.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/qm_textutil.h"
#include "gamedata/item_table.h"
#include "gamedata/qm_displaytext.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/sysinfo.h"
#include "support/source_dir.h"
#include "ui/qm_itemlinks.h"
#include "ui/qm_noteform.h"

namespace {

// Fields count from 1. An empty field, a number past the last field and a number of 0 or less all
// give an empty text, so the caller can't tell them apart.
TEST(GetField, Table) {
  const struct {
    std::string text;
    int32_t n;
    char delimiter;
    std::string expected;
  } cases[] = {
      {"a;b;;c", 1, ';', "a"},
      {"a;b;;c", 2, ';', "b"},
      {"a;b;;c", 3, ';', ""},
      {"a;b;;c", 4, ';', "c"},
      {"a;b;;c", 5, ';', ""},
      {"a;b;;c", 0, ';', ""},
      {"a;b;;c", -1, ';', ""},
      {"", 1, ';', ""},
      {"", 2, ';', ""},
      {"abc", 1, ';', "abc"},
      {"abc;", 2, ';', ""},
      {";x", 1, ';', ""},
      {"10.0.0.1:8000", 2, ':', "8000"},
      {"name\tlevel\tschool", 3, '\t', "school"},
      {"甲 乙", 2, ' ', "乙"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetField(c.text, c.n, c.delimiter), c.expected) << c.text << " " << c.n;
}

// Spaces go, letters become small, and the number after the letters is padded to eight digits. A
// value of 1000000000 or more leaves the name as typed, while one beyond 32 bits counts as 0. The
// given prefix serves names that start with a digit and the empty name; " 7" starts with a space
// and gets none.
TEST(NormalizeAccountName, Table) {
  const struct {
    std::string typed, prefix, expected;
  } cases[] = {
      {"ab12", "pfx", "ab00000012"},
      {"AB 12", "pfx", "ab00000012"},
      {"12", "pfx", "pfx00000012"},
      {"", "pfx", "pfx00000000"},
      {"123456789", "p", "p123456789"},
      {"999999999", "", "999999999"},
      {"1000000000", "p", "1000000000"},      // ten digits: as typed
      {"2147483647", "p", "2147483647"},
      {"2147483648", "p", "p00000000"},       // beyond 32 bits: counts as 0
      {"99999999999999999999999", "p", "p00000000"},
      {"00000000002147483647", "p", "00000000002147483647"},  // a ten-digit value: as typed
      {"000000000000007", "p", "p00000007"},  // leading zeros: the value counts
      {"abcdefghi1", "p", "abcdefghi1"},      // ten bytes: as typed
      {"abc1d2", "p", "abc1d2"},              // a letter after the first digit
      {"abc", "p", "abc"},                    // no digits
      {"Ab 1 2", "p", "ab00000012"},
      {" 7", "p", "00000007"},                // letters part empty after spaces go
      {"名字12", "p", "名字00000012"},
  };
  for (const auto& c : cases) {
    EXPECT_NO_THROW(EXPECT_EQ(NormalizeAccountName(c.typed, c.prefix), c.expected) << c.typed);
  }
}

// The text is written only when the number is below 10 to the power of width plus one; otherwise
// the output keeps its old content. The width sets that limit and not the padding: 999 with width
// 2 still becomes x00000999.
TEST(FormatPrefixedNumber, WidthAndLimit) {
  std::string out = "unchanged";
  FormatPrefixedNumber("x", 5, 8, out);
  EXPECT_EQ(out, "x00000005");
  out = "unchanged";
  FormatPrefixedNumber("x", 1000000000, 8, out);
  EXPECT_EQ(out, "unchanged");
  FormatPrefixedNumber("x", 1000, 2, out);
  EXPECT_EQ(out, "unchanged");  // not below 10^3
  FormatPrefixedNumber("x", 999, 2, out);
  EXPECT_EQ(out, "x00000999");
  EXPECT_THROW(FormatPrefixedNumber("x", 1, 9, out), std::out_of_range);
}

TEST(TextHelpers, SpacesDigitsAndIntegers) {
  EXPECT_EQ(RemoveSpaces(" Ab C"), "abc");
  // The second byte 0x41 belongs to a double-byte character, yet it is lowered like a letter A, so
  // this helper can change such text.
  EXPECT_EQ(RemoveSpaces("\xC4\x41 Z"), "\xC4\x61z");  // byte by byte, as specified
  // An empty text has no character that fails the test, so callers that need a number must check
  // for emptiness themselves.
  EXPECT_TRUE(IsAllDigits(""));
  EXPECT_TRUE(IsAllDigits("0123456789"));
  EXPECT_FALSE(IsAllDigits("12a"));
  EXPECT_FALSE(IsAllDigits(" 1"));
  // A leading space or sign is accepted. Text that is no number and values outside 32 bits give 0,
  // which looks the same as a real zero.
  const struct {
    std::string text;
    int32_t value;
  } ints[] = {{"42", 42}, {"-7", -7}, {"+3", 3}, {" 12", 12}, {"2147483647", 2147483647},
              {"-2147483648", INT32_MIN}, {"2147483648", 0}, {"", 0}, {"1x", 0}, {"-", 0}};
  for (const auto& c : ints) EXPECT_EQ(StrToIntOrZero(c.text), c.value) << c.text;
  EXPECT_THROW(StrToIntChecked("1x"), std::invalid_argument);
  try {
    StrToIntChecked("ab");
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "'ab' is not a valid integer value");
  }
  EXPECT_EQ(CopyText("same"), "same");
  // The explicit length keeps the zero byte inside the string; without it the literal would end
  // after "ab".
  EXPECT_EQ(ReverseText(std::string("ab\0c", 4)), std::string("c\0ba", 4));
  // Unlike RemoveSpaces, this steps over double-byte characters: the 0x61 after 0xB0 stays, while
  // the z after it is raised.
  EXPECT_EQ(UpperCaseLetters("ab\xB0\x61z"), "AB\xB0\x61Z");
}

// The first argument is the character's length in bytes. With 1 only the first byte counts, with 2
// the pair is looked up, and lengths 0 and 3 are never blank.
TEST(TextHelpers, IsBlankChar) {
  EXPECT_TRUE(IsBlankChar(1, 0x20, 0x41));
  EXPECT_TRUE(IsBlankChar(1, 0, 0));
  EXPECT_FALSE(IsBlankChar(1, 0x41, 0x20));
  EXPECT_TRUE(IsBlankChar(2, 0xA1, 0x40));
  EXPECT_TRUE(IsBlankChar(2, 0xFC, 0x61));  // the last of the table
  EXPECT_FALSE(IsBlankChar(2, 0xA4, 0x40));
  EXPECT_FALSE(IsBlankChar(3, 0, 0));
  EXPECT_FALSE(IsBlankChar(0, 0x20, 0));
}

TEST(TextHelpers, LocaleFlag) {
  platform::SystemFactOverrides().locale = platform::kLocaleTraditionalChinese;
  EXPECT_FALSE(IsSimplifiedChinese());
  // IsSimplifiedChinese also refreshes this global flag, so the flag is read after the call.
  EXPECT_FALSE(SimplifiedChineseSystem);
  platform::SystemFactOverrides().locale = platform::kLocaleSimplifiedChinese;
  EXPECT_TRUE(IsSimplifiedChinese());
  EXPECT_TRUE(SimplifiedChineseSystem);
  platform::ResetSystemFacts();
}

TEST(TextHelpers, DisplayTextFollowsTheLocale) {
  const std::string gb = "爱ABC";
  SimplifiedChineseSystem = true;
  EXPECT_EQ(ToDisplayText(gb), gb);
  EXPECT_EQ(std::string(ToDisplayTextZ(gb).c_str()), gb);
  SimplifiedChineseSystem = false;  // a traditional-Chinese system converts
  const std::string big5 = ToDisplayText(gb);
  // The literal is split because A, B and C are hex digits and would otherwise be read as part of
  // the \x52 escape.
  EXPECT_EQ(big5, "\xB7\x52" "ABC");  // 愛 in BIG5
  EXPECT_EQ(BIG5ToGBText(big5), gb);
  // The flag is global, so the conversion would stay switched on for later tests.
  SimplifiedChineseSystem = true;
}

TEST(TextHelpers, FileVersion) {
  platform::SystemFactOverrides().version = "1.2.3.4";
  EXPECT_EQ(FileVersion("/proc/self/exe"), "1.2.3.4");
  EXPECT_EQ(FileVersion(""), "");
  // The overridden version applies only to a file that carries one: a text file still gives an
  // empty text, as a missing file does.
  EXPECT_EQ(FileVersion(test_support::SourceDir() + "/CMakeLists.txt"), "");
  EXPECT_EQ(FileVersion("/no/such/file"), "");
  platform::ResetSystemFacts();
  EXPECT_FALSE(FileVersion("/proc/self/exe").empty());
}

// Month, day and hour have no leading zero, minutes and seconds have two digits, and at midnight
// the time is left out altogether.
TEST(TextHelpers, DateTimeText) {
  EXPECT_EQ(DateTimeToText(platform::ToDateTime({2026, 5, 7, 9, 3, 4, 0, 0})), "2026/5/7 9:03:04");
  EXPECT_EQ(DateTimeToText(platform::ToDateTime({2026, 12, 31, 0, 0, 0, 0, 0})), "2026/12/31");
}

TEST(TextHelpers, ShowSystemMessageUsesTheSystemDialog) {
  platform::SetDialogsHeadless(true);
  // Discards dialogs recorded by earlier tests, which would upset the count of one below.
  platform::TakeShownDialogs();
  ShowSystemMessage("请仔细查验执行文件的版本信息！");
  const auto shown = platform::TakeShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "请仔细查验执行文件的版本信息！");
}

// Item 500 is the sword at table position 7 for the tests of item links.
class ItemLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    gamedata::ItemRecords[7].SetName("长剑");
    gamedata::ItemIdIndex[500] = 7;
    log_.LineLinkCount = 1;
    log_.LineLinks = {{500, 0x0102, 3}};
    qm_NoteForm = &log_;
  }
  // The global form pointer refers to a member of this fixture, so it must be cleared before the
  // fixture is destroyed.
  void TearDown() override {
    qm_NoteForm = nullptr;
    gamedata::ItemIdIndex[500] = 0;
    gamedata::ItemRecords[7] = {};
  }
  // A link is six bytes: a zero, the id and the word with their low bytes first, then one more
  // byte. Item 500 is 0x01F4, so Link(500, 0x0102, 3) gives 00 F4 01 02 01 03.
  static std::string Link(uint16_t id, uint16_t word, uint8_t b) {
    return std::string{'\0', char(id & 0xFF), char(id >> 8), char(word & 0xFF), char(word >> 8), char(b)};
  }
  Tqm_NoteForm log_;
};

TEST_F(ItemLinks, Table) {
  const std::string sword = Link(500, 0x0102, 3);
  // It differs from the listed link in the last byte alone, which shows that the check compares
  // all parts and not just the item's id.
  const std::string other = Link(500, 0x0102, 4);  // not sent with the line
  const struct {
    const char* name;
    std::string text;
    bool check;
    std::string expected;
  } cases[] = {
      {"no link", "hello", true, "hello"},
      {"link expanded", "see " + sword + "!", false, "see 【长剑】!"},
      {"listed link", "see " + sword + "!", true, "see 【长剑】!"},
      {"unlisted link removed", "see " + other + "!", true, "see !"},
      {"unlisted link without check", other, false, "【长剑】"},
      {"two links", sword + "+" + sword, true, "【长剑】+【长剑】"},
      {"cut link stops", "a" + sword + "b" + sword.substr(0, 4), false, "a【长剑】b" + sword.substr(0, 4)},
      {"zero byte at the end", std::string("x\0", 2), false, std::string("x\0", 2)},
      {"unknown item", Link(9, 0, 0), false, "【】"},
  };
  for (const auto& c : cases) {
    // The old content shows that the output is replaced and not appended to.
    std::string out = "stale";
    ExpandItemLinks(c.text, c.check, out);
    EXPECT_EQ(out, c.expected) << c.name;
  }
  qm_NoteForm = nullptr;  // no message log: nothing is listed
  std::string out;
  ExpandItemLinks(sword, true, out);
  EXPECT_EQ(out, "");
}

}  // namespace

// The limit is in bytes, and these characters take two: a limit of 3 on "刀剑" falls inside the
// second one and keeps only the first. A lone lead byte at the end of the text stays unless the
// third argument is true.
TEST(TextHelpers, CutAtCharacterNeverSplitsADoubleByteCharacter) {
  struct Case {
    std::string text;
    size_t bytes;
    std::string cut;
  } cases[] = {
      {"abcdef", 4, "abcd"},
      {"刀剑", 3, "刀"},
      {"刀剑", 4, "刀剑"},
      {"a刀", 2, "a"},
      {"", 5, ""},
      {"ab\xB0\xA1\xB0\xA1", 5, "ab\xB0\xA1"},
      {std::string("\xB5", 1), 1, std::string("\xB5", 1)},  // a lone lead byte at the end
      {"ab\xB5", 5, "ab\xB5"},
      {"a\x80" "bc", 2, "a\x80"},                            // 0x80 and 0xFF open no character
      {"\xFF" "a", 1, "\xFF"},
      {"\x7F" "ab", 2, "\x7F" "a"},
  };
  for (const Case& c : cases) EXPECT_EQ(CutAtCharacter(c.text, c.bytes), c.cut) << c.text << " / " << c.bytes;
  // A fixed field's last byte holding half a character.
  EXPECT_EQ(CutAtCharacter("ab\xB5", 5, true), "ab");
  EXPECT_EQ(CutAtCharacter("ab\xB5", 2, true), "ab");
  EXPECT_EQ(CutAtCharacter("ab\xB0\xA1", 4, true), "ab\xB0\xA1");
}
