// Keystroke scripts for the two memos: wrapping, the length limit, line
// breaks and reflow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/widgets/drel_memo.h"
#include "graphics/widgets/mib_memo.h"

namespace memo_test {
namespace {

constexpr uint16_t kBack = 8, kEnter = 13, kHome = 36, kUp = 38, kDelete = 46, kLeft = 37, kRight = 39;

void Type(TMib_Memo& m, const std::string& s) {
  for (char c : s) m.KeyPress(static_cast<uint8_t>(c));
}
void Type(TDrel_Memo& m, const std::string& s) {
  for (char c : s) m.KeyPress(static_cast<uint8_t>(c));
}
template <class M>
void Key(M& m, uint16_t k, int times = 1) {
  for (int i = 0; i < times; ++i) {
    uint16_t key = k;
    m.KeyDown(key, 0);
  }
}

// A memo with 25 bytes a row and 5 rows.
void Place(TMib_Memo& m) { m.SetBounds(0, 0, 25 * 8 + 8, 5 * 20 + 8); }

TEST(LineMemo, TypingWrapsIntoANewLine) {
  TMib_Memo m;
  Place(m);
  ASSERT_EQ(m.LineChars, 25);
  ASSERT_EQ(m.VisibleLines, 5);
  Type(m, std::string(30, 'a'));
  ASSERT_EQ(m.Lines.size(), 2u);
  EXPECT_EQ(m.Lines[0], std::string(25, 'a') + "\r");
  EXPECT_EQ(m.Lines[1], std::string(5, 'a') + "\r");
  EXPECT_EQ(m.CaretRow, 1);
  EXPECT_EQ(m.CaretCol, 5);
  EXPECT_EQ(m.TotalLength, 32);
  EXPECT_EQ(m.TotalLength, m.GetTotalLength());
}

TEST(LineMemo, APairThatDoesNotFitStartsTheNewLine) {
  TMib_Memo m;
  Place(m);
  Type(m, std::string(24, 'a') + "中");
  ASSERT_EQ(m.Lines.size(), 2u);
  EXPECT_EQ(m.Lines[0], std::string(24, 'a') + "\r");
  EXPECT_EQ(m.Lines[1], "中\r");
  EXPECT_EQ(m.CaretRow, 1);
  EXPECT_EQ(m.CaretCol, 2);
}

TEST(LineMemo, TheWholeTextIsLimited) {
  TMib_Memo m;
  m.SetBounds(0, 0, 300 * 8, 20 * 20);  // one long line
  Type(m, std::string(223, 'a'));
  EXPECT_EQ(m.TotalLength, 224);
  Type(m, "b");
  EXPECT_EQ(m.TotalLength, 225);
  Type(m, "c");
  EXPECT_EQ(m.TotalLength, 225);
  EXPECT_EQ(m.Content(), std::string(223, 'a') + "b");
}

TEST(LineMemo, EnterSplitsAndBackspaceDoesNotJoin) {
  TMib_Memo m;
  Place(m);
  Type(m, "abcdef");
  Key(m, kLeft, 3);
  Key(m, kEnter);
  ASSERT_EQ(m.Lines.size(), 2u);
  EXPECT_EQ(m.Lines[0], "abc\r");
  EXPECT_EQ(m.Lines[1], "def\r");
  EXPECT_EQ(m.CaretRow, 1);
  EXPECT_EQ(m.CaretCol, 0);
  Key(m, kBack);
  ASSERT_EQ(m.Lines.size(), 2u);
  EXPECT_EQ(m.Lines[0], "ab\r");
  EXPECT_EQ(m.CaretRow, 0);
  EXPECT_EQ(m.CaretCol, 2);
  EXPECT_EQ(m.TotalLength, m.GetTotalLength());
}

TEST(LineMemo, UpKeepsTwoByteCharactersWhole) {
  TMib_Memo m;
  Place(m);
  Type(m, "a中b");
  Key(m, kEnter);
  Type(m, "xyz");
  Key(m, kLeft, 1);  // column 2: between the bytes of the pair above
  Key(m, kUp);
  EXPECT_EQ(m.CaretRow, 0);
  EXPECT_EQ(m.CaretCol, 1);
}

TEST(LineMemo, SetTextCutsAt24Bytes) {
  TMib_Memo m;
  Place(m);
  m.SetText(std::string(50, 'a') + " ");
  ASSERT_EQ(m.Lines.size(), 3u);
  EXPECT_EQ(m.Lines[0].size(), 25u);
  EXPECT_EQ(m.Lines[1].size(), 25u);
  EXPECT_EQ(m.Lines[2], "aa ");
  EXPECT_EQ(m.Content(), std::string(50, 'a'));
  EXPECT_EQ(m.LineCount, 3);
}

TEST(LineMemo, GeneralMemoKeepsItsLineBreaks) {
  Trf_GeneralMemo m;
  Place(m);
  m.SetText("ab\rcd ");
  ASSERT_EQ(m.Lines.size(), 2u);
  EXPECT_EQ(m.Lines[0], "ab\r");
  EXPECT_EQ(m.Lines[1], "cd ");
  EXPECT_EQ(m.Content(), "abcd");
  // Without bounds the line width is 0: the cut still makes progress.
  Trf_GeneralMemo n;
  n.SetText("ab\rcd\r");
  EXPECT_FALSE(n.Lines.empty());
}

TEST(LineMemo, ReadOnlyIgnoresEditingButMovesTheCaret) {
  TMib_Memo m;
  Place(m);
  Type(m, "abc");
  m.ReadOnly = 1;
  Type(m, "d");
  Key(m, kEnter);
  Key(m, kBack);
  Key(m, kLeft);
  Key(m, kDelete);
  EXPECT_EQ(m.Content(), "abc");
  EXPECT_EQ(m.CaretCol, 2);
}

TEST(LineMemo, ByteZeroAndScrolling) {
  TMib_Memo m;
  Place(m);
  Type(m, std::string("a\0b", 3));
  EXPECT_EQ(m.Content(), "ab");
  for (int i = 0; i < 6; ++i) Key(m, kEnter);
  EXPECT_EQ(m.CaretRow, 4);
  EXPECT_EQ(m.TopLine, 2);
}

// ---- row memo --------------------------------------------------------------

// Five rows of 30 bytes.
void Place(TDrel_Memo& m) { m.SetBounds(0, 0, 320, 5 * 17); }

TEST(RowMemo, TheRowBreaksAfterByte28) {
  TDrel_Memo m;
  Place(m);
  ASSERT_EQ(m.LastRow, 4);
  Type(m, std::string(29, 'a'));
  ASSERT_EQ(m.Lines.size(), 2u);
  EXPECT_EQ(m.Lines[0], std::string(29, 'a'));
  EXPECT_EQ(m.CurRow, 1);
  EXPECT_EQ(m.CaretCol, 0);
}

TEST(RowMemo, AGrownRowReflowsTheWholeText) {
  TDrel_Memo m;
  Place(m);
  m.Lines = {std::string(30, 'a'), "bb"};
  m.CurRow = 0;
  m.SetCurrentLine(m.Lines[0]);
  Key(m, kLeft, 10);
  Type(m, "x");
  ASSERT_EQ(m.Lines.size(), 2u);
  EXPECT_EQ(m.Lines[0].size(), 29u);
  EXPECT_EQ(m.Lines[1], "aabb");
  EXPECT_EQ(m.Content(), std::string(20, 'a') + "x" + std::string(10, 'a') + "bb");

  // A pair starting at byte 29 stays whole: the cut is 30 bytes.
  TDrel_Memo p;
  Place(p);
  p.Lines = {std::string(28, 'a') + "中" + "b"};
  p.ReflowAll();
  ASSERT_EQ(p.Lines.size(), 2u);
  EXPECT_EQ(p.Lines[0], std::string(28, 'a') + "中");
}

TEST(RowMemo, BackspaceAtARowStartJoins) {
  TDrel_Memo m;
  Place(m);
  m.Lines = {std::string(10, 'a'), std::string(5, 'b')};
  m.CurRow = 1;
  m.SetCurrentLine(m.Lines[1]);
  Key(m, 36);  // Home
  Key(m, kBack);
  ASSERT_EQ(m.Lines.size(), 1u);
  EXPECT_EQ(m.Lines[0], std::string(10, 'a') + std::string(5, 'b'));
  EXPECT_EQ(m.CurRow, 0);
  EXPECT_EQ(m.CaretCol, 10);

  TDrel_Memo full;
  Place(full);
  full.Lines = {std::string(30, 'a'), "b"};
  full.CurRow = 1;
  full.SetCurrentLine("b");
  Key(full, 36);
  Key(full, kBack);
  EXPECT_EQ(full.Lines.size(), 2u);
  EXPECT_EQ(full.CurRow, 1);
}

// Enter inside a row moves the bytes after the caret into a new row below;
// at the start of a row the row stays and an empty row follows it.
TEST(RowMemo, EnterSplitsTheRowOrOpensAnEmptyRowBelowIt) {
  struct Case {
    int left;  // Left presses from the row's end
    std::vector<std::string> rows;
  } cases[] = {{2, {"abc", "de"}}, {5, {"abcde", ""}}, {0, {"abcde", ""}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    TDrel_Memo m;
    Place(m);
    Type(m, "abcde");
    Key(m, kLeft, c.left);
    Key(m, kEnter);
    EXPECT_EQ(m.Lines, c.rows);
    EXPECT_EQ(m.CurRow, 1);
    EXPECT_EQ(m.CaretCol, 0);
    EXPECT_EQ(m.CurLine, c.rows[1]);
  }
}

TEST(RowMemo, UpAndDownStayOnExistingRows) {
  TDrel_Memo m;
  Place(m);
  m.Lines = {"abc", "abcdefgh"};
  m.CurRow = 1;
  m.SetCurrentLine(m.Lines[1]);
  Key(m, 40);  // Down: no row below
  EXPECT_EQ(m.CurRow, 1);
  Key(m, kUp);
  EXPECT_EQ(m.CurRow, 0);
  EXPECT_EQ(m.CaretCol, 3);
  Key(m, kUp);
  EXPECT_EQ(m.CurRow, 0);
}

TEST(RowMemo, EmptyRowsAreRemovedAndTheZeroLimitIsSafe) {
  TDrel_Memo m;
  Place(m);
  Key(m, kEnter);
  Key(m, kEnter);
  EXPECT_EQ(m.Lines.size(), 3u);
  Key(m, kBack);
  EXPECT_EQ(m.Lines.size(), 2u);
  EXPECT_EQ(m.CurRow, 1);
  Key(m, kDelete);
  EXPECT_EQ(m.Lines.size(), 1u);
  m.LineLimit = 0;
  m.Lines = {"abcdef"};
  m.ReflowAll();
  EXPECT_EQ(m.Lines.size(), 6u);
}

// A text from outside may end in a lead byte without its trail byte: it is
// one byte wide, so Delete and Right never step past the end of the line.
TEST(LineMemo, ALeadByteEndingTheLineStandsAlone) {
  for (bool general : {false, true}) {
    SCOPED_TRACE(general);
    Trf_GeneralMemo g;
    TMib_Memo plain;
    TMib_Memo& m = general ? static_cast<TMib_Memo&>(g) : plain;
    Place(m);
    m.SetText("a\xE8\r");
    ASSERT_EQ(m.CurLine, "a\xE8");
    Key(m, kRight, 3);
    EXPECT_EQ(m.CaretCol, 2);
    Key(m, kHome);
    Key(m, kRight);
    Key(m, kDelete);
    EXPECT_EQ(m.CurLine, "a");
    EXPECT_EQ(m.CurLineLength, 1);
    EXPECT_EQ(m.CaretCol, 1);
    EXPECT_EQ(m.TotalLength, m.GetTotalLength());
  }
}

// A line put in with SetCurrentLine is stored only by the next edit: Delete
// goes back to the stored row, and the caret must stay inside that row
// whatever the keys meet there.
TEST(RowMemo, TheCaretStaysInsideTheStoredRow) {
  struct Case {
    std::string stored, current;
    uint16_t key;
    std::string row;
    int32_t col;
  };
  const std::vector<Case> cases = {
      {"u", "long line", kDelete, "u", 1},  // past the stored row's end: nothing to delete
      {"abc", "xy", kDelete, "ab", 2},      // inside it: the byte after the caret goes
      {"\xD6\xD0", "abcdef", kDelete, "\xD6\xD0", 2},
      {"", "abc", kDelete, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    TDrel_Memo m;
    Place(m);
    m.Lines = {c.stored};
    m.SetCurrentLine(c.current);
    uint16_t key = c.key;
    m.KeyDown(key, 0);
    EXPECT_EQ(m.Lines[0], c.row);
    EXPECT_EQ(m.CaretCol, c.col);
    EXPECT_LE(m.CaretCol, static_cast<int32_t>(m.CurLine.size()));
  }
}

}  // namespace
}  // namespace memo_test
