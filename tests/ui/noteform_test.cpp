// The message log: the notice ticker on the frame clock and the line area's
// wrapping, links, roll-over and scrolling.
#include <gtest/gtest.h>

#include "base/qm_frameclock.h"
#include "gamedata/item_table.h"
#include "graphics/widgets/widget_fixture.h"
#include "support/global_guard.h"
#include "ui/qm_noteform.h"

namespace {

// A link marker is six bytes: a zero, then id and word with the low byte first, then b. Link(500,
// 1, 2) gives 00 F4 01 01 00 02. The string is built from a list of characters because a plain
// literal would end at the first zero.
std::string Link(uint16_t id, uint16_t word, uint8_t b) {
  return std::string{'\0', char(id & 0xFF), char(id >> 8), char(word & 0xFF), char(word >> 8), char(b)};
}

// Item 500 is the sword at table position 7; item 501 has a very long name.
class NoteFormTest : public widget_test::WidgetTest {
 protected:
  // log is a member and so is already constructed when SetUp runs. The clock starts from a fixed
  // 1000, and the tests move it by hand.
  void SetUp() override {
    WidgetTest::SetUp();
    globals.Keep(qm_NowTime);
    qm_NowTime = 1000;
    gamedata::ItemRecords[7].SetName("长剑");
    gamedata::ItemIdIndex[500] = 7;
    gamedata::ItemRecords[8].SetName(std::string(40, 'L'));
    gamedata::ItemIdIndex[501] = 8;
  }
  void TearDown() override {
    // The item tables are shared by the whole test program, so the entries used here are blanked
    // again.
    gamedata::ItemIdIndex[500] = 0;
    gamedata::ItemIdIndex[501] = 0;
    gamedata::ItemRecords[7] = {};
    gamedata::ItemRecords[8] = {};
    globals.Restore();
    WidgetTest::TearDown();
  }
  // Advances the clock by ms in frames of step ms, stepping the ticker.
  int StepsFor(uint32_t ms, uint32_t step) {
    int moved = 0;
    for (uint32_t t = 0; t < ms; t += step) {
      qm_NowTime += step;
      const int32_t before = log.NoticeOffset;
      const size_t queued = log.Notices.size();
      log.StepNotices();
      // A frame counts as a step if the offset changed or a notice left the queue; both are looked
      // at, because a leaving notice can change the queue and the offset together. At most one
      // step is counted per frame.
      if (log.NoticeOffset != before || log.Notices.size() != queued) ++moved;
    }
    return moved;
  }
  test_support::SavedGlobals globals;
  Tqm_NoteForm log;
};

// The text area starts 20 pixels from the form's left edge and is 31 * 8 = 248 pixels wide, so x =
// 268 is already outside. Rows are 16 pixels apart; a row past the last visible one has the top
// -1.
TEST_F(NoteFormTest, CreatedWithItsGeometry) {
  EXPECT_EQ(log.Columns, 31);
  EXPECT_EQ(log.VisibleLines, 20);
  EXPECT_EQ(log.LineTop(0), 32);
  EXPECT_EQ(log.LineTop(19), 32 + 19 * 16);
  EXPECT_EQ(log.LineTop(20), -1);
  EXPECT_EQ(log.LineAtMouse(0 + 20, 64 + 32), 0);
  EXPECT_EQ(log.LineAtMouse(0 + 20 + 31 * 8, 64 + 32), -1);
  EXPECT_EQ(log.LineAtMouse(25, 64 + 32 + 16 * 3 + 2), 3);
}

// The width counts columns, and a Chinese character takes two. In "a长剑" a cut at 2 would split the
// first character, so it is left out and the result is one column short. Zero and negative widths
// give an empty text.
TEST_F(NoteFormTest, CutToWidthKeepsDoubleByteCharactersWhole) {
  const struct {
    std::string text;
    int32_t n;
    std::string expected;
  } cases[] = {
      {"abcdef", 3, "abc"},
      {"abcdef", 10, "abcdef"},
      {"abc", 0, ""},
      {"abc", -2, ""},
      {"a长剑", 2, "a"},
      {"a长剑", 3, "a长"},
      {"长剑", 3, "长"},
  };
  for (const auto& c : cases) EXPECT_EQ(Tqm_NoteForm::CutToWidth(c.text, c.n), c.expected) << c.text << " " << c.n;
}

TEST_F(NoteFormTest, NoticeEntersAtTheRightEndAndLeavesAfterItsLeadInAndText) {
  log.AddNote("0123456789", 0);
  ASSERT_EQ(log.Notices.size(), 1u);
  // The lead-in is the full 31 columns. With the 10 characters of text the notice lasts 41 steps:
  // the one made below and the 40 after it.
  EXPECT_EQ(log.Notices[0].leadIn, 31);
  EXPECT_TRUE(log.Lines.empty());  // no line in the line area
  auto pieces = log.NoticePieces();
  ASSERT_EQ(pieces.size(), 0u);  // the text is still right of the line
  // 100 ms exactly is not enough; a step needs more than 100 ms.
  qm_NowTime += 100;
  log.StepNotices();
  EXPECT_EQ(log.NoticeOffset, 0);
  qm_NowTime += 1;
  log.StepNotices();
  EXPECT_EQ(log.NoticeOffset, 1);
  // 40 more steps at frames of 101 ms and the notice has gone.
  EXPECT_EQ(StepsFor(40 * 101, 101), 40);
  EXPECT_TRUE(log.Notices.empty());
}

// The second notice needs no full lead-in, as it queues up behind the first. After 5 + 31 = 36
// steps the first one's lead-in of 31 is used up and 5 of its letters are gone; 15 remain, then 6
// empty columns, so "next" starts at column 21, pixel 168.
TEST_F(NoteFormTest, SecondNoticeFollowsSixColumnsBehind) {
  log.AddNote(std::string(20, 'a'), 1);
  StepsFor(5 * 101, 101);
  ASSERT_EQ(log.NoticeOffset, 5);
  log.AddNote("next", 2);
  EXPECT_EQ(log.Notices[1].leadIn, 6);  // left = 51 - 5 = 46
  // Scrolled until the first notice's text is on the line.
  StepsFor(31 * 101, 101);
  const auto pieces = log.NoticePieces();
  ASSERT_GE(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].x, 0);
  EXPECT_EQ(pieces[0].text, std::string(20 - 5, 'a'));
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[1].x, (15 + 6) * 8);
  EXPECT_EQ(pieces[1].text, "next");
  EXPECT_EQ(pieces[1].colour, 2);
}

TEST_F(NoteFormTest, DoubleByteCharacterWaitsTwiceTheStepAndMovesTwoColumns) {
  log.Notices.push_back({"长", 0, 6});
  // The lead-in of 6 has just passed, so the next step has to move the double-byte character. It
  // waits for more than 200 ms: 150 is too early, 201 is enough, and the offset goes from 6 to 8.
  log.NoticeOffset = 6;
  log.NoticeStepTime = qm_NowTime;
  qm_NowTime += 150;
  log.StepNotices();
  EXPECT_EQ(log.NoticeOffset, 6);
  qm_NowTime += 51;
  log.StepNotices();
  EXPECT_TRUE(log.Notices.empty());  // 8 columns scrolled: gone
}

// The speed depends on how many notices remain after one has left: 4 keep 100 ms, 5 give 50, 10
// give 20, 15 and 20 give 10, and 21 give 0.
TEST_F(NoteFormTest, StepSpeedFollowsTheNoticesLeftWhenOneLeaves) {
  const struct {
    size_t queued;
    uint8_t step;
  } cases[] = {{1, 100}, {5, 100}, {6, 50}, {11, 20}, {16, 10}, {21, 10}, {22, 0}};
  for (const auto& c : cases) {
    log.Notices.clear();
    log.NoticeStepMs = 100;
    for (size_t i = 0; i < c.queued; ++i) log.Notices.push_back({"", 0, 6});
    // With an empty text and a lead-in of 6, one more step from 5 finishes the first notice.
    log.NoticeOffset = 5;
    log.NoticeStepTime = qm_NowTime;
    qm_NowTime += 101;
    log.StepNotices();
    EXPECT_EQ(log.NoticeStepMs, c.step) << c.queued;
  }
}

// The first line takes 31 characters, and the other 9 follow behind an indent of four spaces. The
// second line has speaker -1 but keeps the kind, and its full text is the message without the
// break or the indent.
TEST_F(NoteFormTest, LongMessageWrapsWithIndentAndOnlyTheFirstLineNamesTheSpeaker) {
  log.AddTalkLine(std::string(40, 'x'), 1, 77, false);
  ASSERT_EQ(log.LineCount, 2);
  EXPECT_EQ(log.Lines[0], std::string(31, 'x'));
  EXPECT_EQ(log.Lines[1], "    " + std::string(9, 'x'));
  EXPECT_EQ(log.LineInfo[0].speakerId, 77);
  EXPECT_EQ(log.LineInfo[1].speakerId, -1);
  EXPECT_EQ(log.LineInfo[1].kind, 1);
  EXPECT_EQ(log.FullTextOf(1), std::string(40, 'x'));
}

TEST_F(NoteFormTest, WrapPoints) {
  // Some of the sums: 27 letters and the 8 columns of 【长剑】 make 35, too many for 31, so the link
  // moves down whole. At the start of a line it leaves room for 23 letters. For kind 10 the limit
  // is 27, so 25 letters and 好 fill the line and the closing marks go on to the next.
  const struct {
    const char* name;
    std::string text;
    uint8_t kind;
    std::vector<std::string> lines;
  } cases[] = {
      {"double-byte at column 31 moves on", std::string(30, 'a') + "长b", 1,
       {std::string(30, 'a'), "    长b"}},
      {"system kind wraps at 27", std::string(30, 'a'), 10, {std::string(27, 'a'), "    aaa"}},
      {"system kind at 26 for a double-byte", std::string(26, 'a') + "长长", 10,
       {std::string(26, 'a'), "    长长"}},
      {"kind 9 is a chat kind", std::string(31, 'a'), 9, {std::string(31, 'a')}},
      {"link crossing the cut moves whole", std::string(27, 'a') + Link(500, 1, 2) + "z", 1,
       {std::string(27, 'a'), "    【长剑】z"}},
      {"link before the cut counts raw bytes", Link(500, 1, 2) + std::string(30, 'b'), 1,
       {"【长剑】" + std::string(23, 'b'), "    " + std::string(7, 'b')}},
      {"a closing mark past the columns goes on alone", std::string(29, 'a') + "好。", 1,
       {std::string(29, 'a') + "好", "    。"}},
      {"so does a system line's", std::string(25, 'a') + "好。」", 10, {std::string(25, 'a') + "好", "    。」"}},
  };
  for (const auto& c : cases) {
    Tqm_NoteForm fresh;
    fresh.AddTalkLine(c.text, c.kind, 5, false);
    EXPECT_EQ(fresh.Lines, c.lines) << c.name;
    // Lines of kind 9 wrap like chat but carry no speaker, although 5 was passed in.
    if (c.kind == 9) {
      EXPECT_EQ(fresh.LineInfo[0].speakerId, -1) << c.name;
    }
  }
}

// A link longer than a line used to be cut before on every line for ever.
TEST_F(NoteFormTest, LinkLongerThanALineStillMakesProgress) {
  const std::string longLink = Link(501, 0, 0);  // 【 + 40 bytes + 】 = 44 bytes
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"link starts the message", longLink + "tail"},
      {"link starts a continuation", std::string(31, 'a') + longLink + "tail"},
      {"two long links", longLink + longLink},
  };
  for (const auto& c : cases) {
    Tqm_NoteForm fresh;
    fresh.AddTalkLine(c.text, 1, 5, false);
    // Bounds the number of lines, so a wrap that keeps adding lines without using up the text does
    // not pass.
    ASSERT_LE(fresh.LineCount, 4) << c.name;
    std::string all;
    for (const auto& l : fresh.Lines) all += l;
    // The lines are joined with their indents, so the name is found unbroken only if no line break
    // with an indent falls inside it.
    EXPECT_NE(all.find("【" + std::string(40, 'L') + "】"), std::string::npos) << c.name;
    EXPECT_NE(all.find_first_not_of(' '), std::string::npos) << c.name;
  }
}

// With the last argument true, a link has to match one of the first LineLinkCount entries of
// LineLinks in id, word and last byte. Links 3 to 5 match none and disappear from the text as
// well. The second link's x is 8 columns of 8 pixels.
TEST_F(NoteFormTest, VouchedLinksAreExpandedAndClickableOthersVanish) {
  log.LineLinkCount = 2;
  log.LineLinks = {{500, 1, 1}, {500, 2, 2}};
  std::string text;
  for (uint16_t w = 1; w <= 5; ++w) text += Link(500, w, static_cast<uint8_t>(w));
  log.AddTalkLine(text, 1, 5, true);
  ASSERT_EQ(log.LineCount, 1);
  EXPECT_EQ(log.Lines[0], "【长剑】【长剑】");
  EXPECT_EQ(log.LineItems[0][0].word, 1);
  EXPECT_EQ(log.LineItems[0][1].word, 2);
  EXPECT_EQ(log.LineItems[0][1].x, 8 * 8);
  EXPECT_TRUE(log.LineItems[0][2].text.empty());
}

TEST_F(NoteFormTest, FifthLinkOnALineIsNotClickableAndBadLinksStop) {
  std::string five;
  for (int i = 0; i < 5; ++i) five += Link(500, 0, 0);
  // Wide enough that the five links stay on one line and wrapping plays no part.
  log.Columns = 200;
  log.AddTalkLine(five, 1, 5, false);
  EXPECT_EQ(log.LineItems[0][3].text, "【长剑】");
  EXPECT_EQ(log.Lines[0].substr(0, 24), "【长剑】【长剑】【长剑】");
  // A line has room for four clickable links. The fifth keeps its six raw bytes, so the length is
  // 32 + 6 = 38.
  EXPECT_EQ(log.Lines[0].size(), 4 * 8 + 6u);  // the fifth marker stays as it is
  // A truncated link ends the expansion; the line is still added.
  log.AddTalkLine("a" + Link(500, 0, 0).substr(0, 3), 1, 5, false);
  EXPECT_EQ(log.LineCount, 2);
  EXPECT_EQ(log.Lines[1].size(), 4u);
}

// The store holds 200 lines and the view shows 20, so at the end TopLine is 180.
TEST_F(NoteFormTest, FullStoreDropsTheOldestLineAndAScrolledViewMovesOn) {
  for (int i = 0; i < 200; ++i) log.AddTalkLine("line " + std::to_string(i), 10, -1, false);
  EXPECT_EQ(log.TopLine, 180);
  log.TopLine = 0;
  log.UpdateThumb();
  log.AddTalkLine("line 200", 10, -1, false);
  EXPECT_EQ(log.LineCount, 200);
  EXPECT_EQ(log.Lines.front(), "line 1");
  EXPECT_EQ(log.Lines.back(), "line 200");
  EXPECT_EQ(log.TopLine, 0);  // not adjusted: the view now starts one line later
}

// A line whose message was pushed out of the full texts used to copy the
// next message's text.
TEST_F(NoteFormTest, LineOfAPushedOutMessageHasNoFullText) {
  // Lines and full texts are stored apart and age apart: empty messages fill up the texts without
  // adding a line. After 1 + 1 + 198 = 200 messages the texts are full, and one more pushes the
  // first out while both its lines are still shown.
  log.AddTalkLine(std::string(40, 'a'), 10, -1, false);  // two lines, one message
  log.AddTalkLine("m0", 10, -1, false);
  for (int i = 0; i < 198; ++i) log.AddTalkLine("", 10, -1, false);  // slots, no lines
  EXPECT_EQ(log.FullTextOf(1), std::string(40, 'a'));
  log.AddTalkLine("last", 10, -1, false);
  ASSERT_EQ(log.LineCount, 4);
  EXPECT_EQ(log.FullTextOf(0), "");
  EXPECT_EQ(log.FullTextOf(1), "");
  EXPECT_EQ(log.FullTextOf(2), "m0");
  EXPECT_EQ(log.FullTextOf(3), "last");
}

// The view moves along if it was at the end before the line came: 30 lines give 30 - 20 = 10, the
// next gives 11. A reader who has scrolled up stays where he is.
TEST_F(NoteFormTest, ViewFollowsNewLinesOnlyAtTheEnd) {
  for (int i = 0; i < 30; ++i) log.AddTalkLine("l", 10, -1, false);
  EXPECT_EQ(log.TopLine, 10);
  log.AddTalkLine("l", 10, -1, false);
  EXPECT_EQ(log.TopLine, 11);
  log.TopLine = 0;
  log.AddTalkLine("l", 10, -1, false);
  EXPECT_EQ(log.TopLine, 0);
}

TEST_F(NoteFormTest, ScrollingMovesTheThumbWithinItsRange) {
  for (int i = 0; i < 40; ++i) log.AddTalkLine("l", 10, -1, false);
  EXPECT_EQ(log.TopLine, 20);
  EXPECT_EQ(log.ThumbTop, log.ThumbHigh());
  log.LineDown();
  EXPECT_EQ(log.TopLine, 20);
  log.LineUp();
  EXPECT_EQ(log.TopLine, 19);
  EXPECT_EQ(log.ThumbTop, (322 - 36) * 19 / 20 + 36);
  log.ThumbTop = 36 + (322 - 36) / 2;
  log.ThumbMoved();
  EXPECT_EQ(log.TopLine, 10);
  log.Clear();
  EXPECT_EQ(log.LineCount, 0);
  EXPECT_EQ(log.FullTextCount, 0);
  EXPECT_EQ(log.ThumbTop, 36);
  // With an empty log, scrolling up must not take TopLine below 0.
  log.LineUp();
  EXPECT_EQ(log.TopLine, 0);
}

TEST_F(NoteFormTest, EmptyTextTakesAFullTextSlotButNoLine) {
  log.AddTalkLine("", 1, 5, false);
  EXPECT_EQ(log.LineCount, 0);
  EXPECT_EQ(log.FullTextCount, 1);
}

}  // namespace
