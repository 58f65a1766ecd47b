// Golden renderings of a mixed line in every size and mode, compared by
// checksum (synthetic glyphs, so the sums do not depend on system fonts).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "font_fixture.h"
#include "platform/codepage.h"

namespace {

using fonttest::Canvas;
using fonttest::Checksum;
using fonttest::FontTest;

TEST_F(FontTest, GoldenMixedLine) {
  // The pair 0x81 0x40 is appended as raw bytes after the conversion, so it reaches the text
  // routines exactly as written.
  const std::string line =
      platform::Utf8ToGbk(reinterpret_cast<const char*>(u8"Hi, 爱国 ABC ①后——《江湖》")) + "\x81\x40!";
  struct Case {
    const char* routine;
    uint8_t mode;
    uint64_t sum;
  } cases[] = {
#include "font_golden_sums.inc"
  };
  // A fresh canvas for each case keeps one rendering out of the next one's sum.
  for (const auto& c : cases) {
    auto s = Canvas(480, 60, 0x0000);
    const std::string r = c.routine;
    const int32_t textColor = c.mode == 0 ? 0xFFE0 : 0xFFFF;
    const int32_t back = c.mode == 0 ? 0x0010 : 0;
    // DrawText is a free function, the others are members of the font object. The last branch
    // takes any other name, so a new routine needs its own branch before it.
    if (r == "DrawText") DrawText(4, 3, c.mode, textColor, back, 300, 16, line, *s, true);
    else if (r == "DrawMidText") font_->DrawMidText(4, 3, c.mode, textColor, back, 300, 20, line, *s, true);
    else if (r == "DrawBigText") font_->DrawBigText(4, 3, c.mode, textColor, back, 300, 25, line, *s, true);
    else if (r == "DrawTextToMem") font_->DrawTextToMem(4, 3, c.mode, textColor, back, 300, 16, line, *s, false);
    else font_->DrawBigTextToMem(4, 3, c.mode, textColor, back, 300, 25, line, *s, false);
    // On a mismatch the message prints a complete table row with the sum just computed, in the
    // form the included table uses.
    EXPECT_EQ(Checksum(*s), c.sum) << "{\"" << r << "\", " << int(c.mode) << ", 0x" << std::hex << Checksum(*s)
                                   << "ull},";
  }
}

}  // namespace
