/*
 * Checks where a line of mixed Chinese and ASCII text may be cut so that a closing mark does not
 * begin the next line. Positions are byte offsets from 0, and the expected numbers hold only while
 * the literals are compiled to an encoding with two bytes per Chinese character.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/qm_linebreak.h"

namespace linebreak_test {

// Offset 1 of "好。" lies inside a character and offset 4 is the end of the text; both must give
// false.
TEST(LineBreak, ClosingMarks) {
  const struct {
    std::string text;
    size_t pos;
    bool closing;
  } cases[] = {
      {"好。", 2, true},    {"好，", 2, true}, {"说」", 2, true},  {"』", 0, true},    {"【刀】", 4, true},
      {"【刀】", 0, false}, {"「", 0, false},  {"好", 0, false},   {"a.", 1, true},    {"a)", 1, true},
      {"a(", 1, false},     {"ab", 1, false},  {"好。", 1, false}, {"好。", 4, false}, {"…", 0, true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsClosingMark(c.text, c.pos), c.closing) << c.text << " at " << c.pos;
}

TEST(LineBreak, CharacterBytes) {
  const std::string text = "a好";
  EXPECT_EQ(CharacterBytesAt(text, 0), 1u);
  EXPECT_EQ(CharacterBytesAt(text, 1), 2u);
  EXPECT_EQ(CharacterBytesAt(text, 3), 0u);
  // A lead byte at the end of the text is a character of its own.
  EXPECT_EQ(CharacterBytesAt(std::string("a\xB0"), 1), 1u);
}

// The mark in "你好世界。" starts at 8 and the character before it at 6, so a cut at 8 becomes 6. If
// moving back would reach floor, the original cut stands.
TEST(LineBreak, KeepClosingMarks) {
  const struct {
    std::string text;
    size_t cut, floor;
    size_t expected;
    const char* why;
  } cases[] = {
      {"你好世界。", 8, 0, 6, "the mark takes the character before it along"},
      {"你好世界", 4, 0, 4, "no mark at the cut"},
      {"你好世界。」", 8, 0, 6, "a run of marks moves as one"},
      {"你好世界。」", 10, 0, 6, "a cut between two marks moves before both"},
      {"你好世界。", 10, 0, 10, "a cut at the end stays"},
      {"    好。", 6, 4, 6, "the indent alone would stay on the line"},
      {"    你好。", 8, 4, 6, "the indent and one character stay"},
      {"。。", 2, 0, 2, "a line of marks keeps them"},
      {"你好世界。", 7, 0, 7, "a cut inside a character stays"},
      {"ab cd.", 5, 0, 4, "an ASCII mark too"},
      {"好【刀】", 6, 0, 4, "a closing bracket takes the name's last character"},
  };
  for (const auto& c : cases) EXPECT_EQ(KeepClosingMarks(c.text, c.cut, c.floor), c.expected) << c.why;
}

}  // namespace linebreak_test
