// Keystroke scripts for the one-line editor: each ends in the expected text,
// caret and window column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/gb_big5.h"
#include "gamedata/item_table.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_editor_walk.h"
#include "platform/clipboard.h"
#include "widget_fixture.h"

namespace {

// These codes go through KeyDown. The same values sent through KeyPress are typed bytes, which is
// why a typed backspace byte changes nothing in the scripts.
constexpr uint16_t kBack = 8, kTab = 9, kEsc = 27, kEnd = 35, kHome = 36, kLeft = 37, kRight = 39,
                   kInsert = 45, kDelete = 46;

// A step: typed bytes, a key, or an item link (marker data byte 0 = item id low byte).
struct Step {
  enum Kind { Type, Key, Link } kind;
  // For a Key step the length of this string is the number of presses and its content is unused.
  std::string bytes;
  uint16_t key = 0;
};
Step T(std::string s) { return {Step::Type, std::move(s)}; }
Step K(uint16_t k, int times = 1) { return {Step::Key, std::string(static_cast<size_t>(times), 'x'), k}; }
// Builds the six bytes of a marker: a zero, then five data bytes beginning with the item id. The
// list form keeps the zeros, at which a plain C string would end.
Step L(uint8_t id) { return {Step::Link, std::string{'\0', static_cast<char>(id), '\0', '\3', '\4', '\5'}}; }

void Play(Tqm_Editor& e, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    if (s.kind == Step::Type) {
      // Bytes of two-byte characters are above 127 and would turn negative where char is signed,
      // so they are cast before being widened.
      for (char c : s.bytes) e.KeyPress(static_cast<uint8_t>(c));
    } else if (s.kind == Step::Key) {
      for (size_t i = 0; i < s.bytes.size(); ++i) {
        // Each press gets a fresh copy, so whatever KeyDown does to its argument cannot change the
        // step or the next press.
        uint16_t k = s.key;
        e.KeyDown(k, 0);
      }
    } else {
      e.InsertItemLink(s.bytes);
    }
  }
}

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Item 7 is named with two GBK characters (4 bytes): its shown name is 8 bytes.
    saved7_ = gamedata::ItemRecords[5];
    gamedata::ItemRecords[5].SetName("宝剑");
    gamedata::ItemRecords[5].SetItemId(7);
    savedIndex_ = gamedata::ItemIdIndex[7];
    // The item id leads to its record through this index: id 7 is found in slot 5.
    gamedata::ItemIdIndex[7] = 5;
    // The count is raised just when it would leave slot 5 out. savedCount_ stays -1 otherwise,
    // which tells TearDown that there is nothing to restore.
    if (gamedata::ItemCount < 5) {
      savedCount_ = gamedata::ItemCount;
      gamedata::ItemCount = 5;
    }
  }
  void TearDown() override {
    gamedata::ItemRecords[5] = saved7_;
    gamedata::ItemIdIndex[7] = savedIndex_;
    if (savedCount_ >= 0) gamedata::ItemCount = static_cast<uint16_t>(savedCount_);
  }
  // An editor 10 half-width cells wide (8 px cells, no caption: 4 + 2 px of room).
  static void Place(Tqm_Editor& e, int32_t cells = 10) { e.SetBounds(0, 0, cells * 8 + 6, 20); }

  gamedata::ItemDataRec saved7_;
  uint16_t savedIndex_ = 0;
  int savedCount_ = -1;
};

struct Script {
  const char* name;
  // 0 means no limit.
  int32_t maxLength;
  std::vector<Step> steps;
  std::string text;
  // The caret counts bytes from the start of the text, the column counts cells from the left edge
  // of the visible window; their difference is how far the text has scrolled.
  int32_t caret, column;
};

TEST_F(EditorTest, KeystrokeScripts) {
  const std::string a20 = "abcdefghijklmnopqrst";
  const std::string zhong = "中";  // one GBK pair
  // With 20 bytes in 10 cells, End puts the caret at 20, column 10. Nine lefts reach 11, column 1,
  // and a tenth would hit the edge, so the window moves back to leave four bytes before the caret:
  // 10, column 4. With a maximum of 4, a pair after "abc" is refused whole, and the "d" after it
  // still fits. Overwriting a pair with one byte removes both of its halves.
  const Script scripts[] = {
      {"plain typing", 0, {T("abc")}, "abc", 3, 3},
      {"gbk pair is one insertion", 0, {T("a" + zhong + "b"), K(kLeft)}, "a" + zhong + "b", 3, 3},
      {"left over a pair", 0, {T("a" + zhong), K(kLeft)}, "a" + zhong, 1, 1},
      {"backspace removes a pair", 0, {T("a" + zhong), K(kBack)}, "a", 1, 1},
      {"delete removes a pair", 0, {T("a" + zhong), K(kHome), K(kRight), K(kDelete)}, "a", 1, 1},
      {"control bytes ignored", 0, {T(std::string("a\b\t\r\x1b") + "b")}, "ab", 2, 2},
      {"byte 0 ignored", 0, {T(std::string("a\0b", 3))}, "ab", 2, 2},
      {"byte 0 breaks a pending pair", 0, {T(std::string("\xD6\0b", 3))}, "b", 1, 1},
      {"maximum length", 4, {T("abc" + zhong + "d")}, "abcd", 4, 4},
      {"pair that does not fit", 4, {T("abc" + zhong)}, "abc", 3, 3},
      {"overwrite one byte", 0, {T("abc"), K(kHome), K(kInsert), T("x")}, "xbc", 1, 1},
      {"overwrite a pair with a byte", 0, {T(zhong + "c"), K(kHome), K(kInsert), T("x")}, "xc", 1, 1},
      {"escape clears", 0, {T("abc"), K(kEsc)}, "", 0, 0},
      {"end on a long text", 0, {T(a20), K(kHome), K(kEnd)}, a20, 20, 10},
      {"nine lefts then the window scrolls", 0, {T(a20), K(kEnd), K(kLeft, 9)}, a20, 11, 1},
      {"tenth left keeps four bytes", 0, {T(a20), K(kEnd), K(kLeft, 10)}, a20, 10, 4},
      {"typing past the window", 0, {T("abcdefghijk")}, "abcdefghijk", 11, 6},
  };
  for (const Script& s : scripts) {
    Tqm_Editor e;
    Place(e);
    e.SetMaxLength(s.maxLength);
    Play(e, s.steps);
    EXPECT_EQ(e.Text, s.text) << s.name;
    EXPECT_EQ(e.CaretPos, s.caret) << s.name;
    EXPECT_EQ(e.CaretColumn, s.column) << s.name;
    // ShownLength and TextLength are kept beside the strings, so each script also checks that no
    // edit left them behind.
    EXPECT_EQ(e.ShownLength, static_cast<int32_t>(e.CurrentText().size())) << s.name;
    EXPECT_EQ(e.TextLength, static_cast<int32_t>(e.Text.size())) << s.name;
  }
}

TEST_F(EditorTest, ScrollingKeepsTwoByteCharactersWhole) {
  // Bytes 6 and 7 form one pair; the caret leaving the window at position 10
  // keeps three bytes of context (the window starts at byte 8), not four.
  const std::string text = "abcde" + std::string("中") + "fghijklmnopq";
  Tqm_Editor e;
  Place(e);
  e.SetText(text);
  uint16_t key = kLeft;
  // The text has 19 bytes and those from byte 8 on are single, so each press moves one byte and
  // the loop stops exactly at 11.
  while (e.CaretPos > 11) {
    key = kLeft;
    e.KeyDown(key, 0);
  }
  ASSERT_EQ(e.CaretPos, 11);
  // The caret leaves the window and stands at position 10.
  e.CaretColumn = 1;
  key = kLeft;
  e.KeyDown(key, 0);
  EXPECT_EQ(e.CaretPos, 10);
  // Four columns of context would begin the window at byte 7, the trail byte of the pair; three
  // begin it at byte 8.
  EXPECT_EQ(e.CaretColumn, 3);

  // End with bytes 10 and 11 forming one pair: the window starts after it.
  Tqm_Editor f;
  Place(f);
  f.SetText("abcdefghi" + std::string("中") + "jklmnopqr");
  EXPECT_EQ(f.ShownLength, 20);
  // Ten cells ending at byte 20 would begin at byte 11, the second half of the pair. The window
  // begins at 12 instead, which leaves the caret at column 9.
  EXPECT_EQ(f.CaretColumn, 9);
  int32_t first = 0, last = 0;
  f.WindowRange(first, last);
  EXPECT_EQ(first, 12);
  EXPECT_GE(last, 20);
}

TEST_F(EditorTest, BackScrollColumnAvoidsTheTrailByte) {
  Tqm_Editor e;
  Place(e);
  e.SetText("abcde" + std::string("中") + "fghijklmnopq");  // bytes 6, 7 a pair
  e.CaretPos = 10;
  // 10 - 4 would begin the window at byte 7, inside the pair, so one column is given up. From 11,
  // four columns begin it at byte 8 and fit.
  EXPECT_EQ(e.BackScrollColumn(), 3);
  e.CaretPos = 11;
  EXPECT_EQ(e.BackScrollColumn(), 4);
}

// Typed text arrives as GBK whatever the locale: a completed pair is taken
// as typed, even one that is also a BIG5 pair with another GBK counterpart.
TEST_F(EditorTest, TypedPairsAreTakenAsTheyArrive) {
  std::string big5;
  // Looks for the first BIG5 pair that has a two-byte counterpart. The table has 157 entries per
  // lead byte: 63 trails from 0x40, then the rest from 0xA1. Index 0 is A1 40, index 63 is A1 A1
  // and index 157 is A2 40.
  for (int i = 0; i < kBig5ToGbCount && big5.empty(); ++i) {
    if (Big5ToGbTable[i] == kNoCounterpart || Big5ToGbTable[i] < 0x8000) continue;
    const int lead = 0xA1 + i / 157, t = i % 157;
    const int trail = t < 63 ? 0x40 + t : 0xA1 + t - 63;
    big5 = {static_cast<char>(lead), static_cast<char>(trail)};
  }
  // A pair that conversion leaves unchanged would let the test pass even if the editor did
  // convert.
  ASSERT_NE(Big5ToGb(big5), big5);
  for (const std::string& pair : {big5, std::string("中")}) {
    Tqm_Editor e;
    Place(e);
    e.KeyPress(static_cast<uint8_t>(pair[0]));
    // The first half is held back until its partner arrives and the two are inserted together.
    EXPECT_EQ(e.LeadPending, 1);
    e.KeyPress(static_cast<uint8_t>(pair[1]));
    EXPECT_EQ(e.Text, pair);
    EXPECT_EQ(e.CaretPos, 2);
  }
}

TEST_F(EditorTest, ItemLinksAreShownAndMovedOverWhole) {
  Tqm_Editor e;
  Place(e, 30);
  const std::string marker{'\0', '\7', '\0', '\3', '\4', '\5'};
  e.SetText("ab" + marker + "c");
  EXPECT_EQ(e.ShownText, "ab【宝剑】c");
  // The six-byte marker is shown as eight bytes, the name in brackets, so the two texts differ in
  // length: 2 + 8 + 1 = 11 shown against 2 + 6 + 1 = 9 stored. CaretPos counts in the first,
  // TextCaretPos in the second.
  EXPECT_EQ(e.ShownLength, 11);
  EXPECT_EQ(e.TextLength, 9);
  EXPECT_EQ(e.Links[0].Pos, 2);
  EXPECT_EQ(e.CaretPos, 11);
  EXPECT_EQ(e.TextCaretPos, 9);
  uint16_t key = kLeft;
  e.KeyDown(key, 0);
  EXPECT_EQ(e.CaretPos, 10);
  EXPECT_EQ(e.TextCaretPos, 8);
  key = kLeft;
  e.KeyDown(key, 0);
  // One left crosses the whole link: 10 - 8 = 2 in the shown text and 8 - 6 = 2 in the stored one.
  EXPECT_EQ(e.CaretPos, 2);
  EXPECT_EQ(e.TextCaretPos, 2);
  // Typing before the link lands in Text before the marker.
  e.KeyPress('x');
  EXPECT_EQ(e.Text, "abx" + marker + "c");
  EXPECT_EQ(e.ShownText, "abx【宝剑】c");
  // Link positions have to move along with text inserted before them.
  EXPECT_EQ(e.Links[0].Pos, 3);
  // Right steps over the link; Backspace then removes it whole.
  key = kRight;
  e.KeyDown(key, 0);
  EXPECT_EQ(e.CaretPos, 11);
  EXPECT_EQ(e.TextCaretPos, 9);
  key = kBack;
  e.KeyDown(key, 0);
  EXPECT_EQ(e.Text, "abxc");
  EXPECT_EQ(e.LinkCount, 0);
  EXPECT_EQ(e.CaretPos, 3);
  EXPECT_EQ(e.TextCaretPos, 3);
  // Without links the block is a single count byte of 0.
  EXPECT_EQ(e.GetAttachedItems(), std::string(1, '\0'));
}

TEST_F(EditorTest, FiveLinksAtMostAndTheAttachedBlock) {
  Tqm_Editor e;
  // Five links take 40 cells, so the editor is wide enough not to scroll.
  Place(e, 60);
  for (int i = 0; i < 5; ++i) Play(e, {L(7)});
  EXPECT_EQ(e.LinkCount, 5);
  EXPECT_EQ(e.CanAttach, 0);
  EXPECT_EQ(e.Text.size(), 30u);
  // A sixth link is refused.
  Play(e, {L(7)});
  EXPECT_EQ(e.LinkCount, 5);
  EXPECT_EQ(e.Text.size(), 30u);
  const std::string block = e.GetAttachedItems();
  // One count byte and five data bytes for each of the five links: 1 + 5 * 5 = 26. The zero that
  // opens a marker is left out.
  ASSERT_EQ(block.size(), 26u);
  EXPECT_EQ(block[0], 5);
  // The length is given because the expected bytes contain a zero.
  EXPECT_EQ(block.substr(1, 5), std::string("\7\0\3\4\5", 5));
  // Deleting one link lets another be attached.
  uint16_t key = kBack;
  e.KeyDown(key, 0);
  EXPECT_EQ(e.LinkCount, 4);
  // CanAttach has to follow the count back down, or a full editor would go on refusing links after
  // a deletion.
  EXPECT_EQ(e.CanAttach, 1);
  // A text handed over with six markers converts only five.
  const std::string marker{'\0', '\7', '\0', '\3', '\4', '\5'};
  std::string six;
  for (int i = 0; i < 6; ++i) six += marker;
  e.SetText(six);
  EXPECT_EQ(e.LinkCount, 5);
  EXPECT_EQ(e.GetAttachedItems().size(), 26u);
}

TEST_F(EditorTest, ADamagedMarkerStopsTheConversion) {
  Tqm_Editor e;
  Place(e, 30);
  // A marker needs six bytes and just three are left here, so nothing is replaced by a name,
  // although the link is counted.
  e.SetText(std::string("ab\0\7\0", 5));
  EXPECT_EQ(e.LinkCount, 1);
  EXPECT_EQ(e.ShownText, std::string("ab\0\7\0", 5));
  EXPECT_EQ(e.ShownLength, 5);
}

TEST_F(EditorTest, TypedBytesNeverForgeAMarker) {
  Tqm_Editor e;
  Place(e, 30);
  const std::string forged("\0\7\0\3\4\5", 6);
  // KeyPress drops zero bytes, so a marker's opening byte cannot be typed; links come in through
  // InsertItemLink or SetText.
  for (char c : forged) e.KeyPress(static_cast<uint8_t>(c));
  EXPECT_EQ(e.Text.find('\0'), std::string::npos);
  EXPECT_EQ(e.LinkCount, 0);
}

// A text set from outside may end in a lead byte without its trail byte, or
// hold one just before an item link (where the two-byte walk pairs it with
// the link's first shown byte): the carets never leave their texts.
TEST_F(EditorTest, ALoneLeadByteNeverTakesTheCaretPastTheEnd) {
  for (bool mail : {false, true}) {
    SCOPED_TRACE(mail);
    TMib_Editor m;
    Tqm_Editor plain;
    // The reference lets the same steps run on both kinds of editor.
    Tqm_Editor& e = mail ? static_cast<Tqm_Editor&>(m) : plain;
    e.SetBounds(0, 0, 200, 20);
    e.SetText("a\xF1");
    Play(e, {K(kHome), K(kRight, 3)});
    // A lead byte normally makes the caret step over two bytes, which from 1 would reach 3 in a
    // text of 2. In the mail editor CaretPos moves while TextCaretPos is 0.
    EXPECT_EQ(e.CaretPos, 2);
    EXPECT_EQ(e.TextCaretPos, mail ? 0 : 2);
  }
  Tqm_Editor e;
  e.SetBounds(0, 0, 200, 20);
  e.SetText(std::string("\xE5\0\x07\0\x03\x04\x05w", 8));
  ASSERT_EQ(e.LinkCount, 1);
  // The steps cross and delete around the odd pairing from both sides. Exact stops are not
  // checked, just that both carets stay within 0 and the length of their text.
  Play(e, {K(kBack), K(kLeft), K(kBack), K(kRight, 4), K(kDelete), K(kEnd), K(kLeft, 3), K(kRight, 3)});
  EXPECT_EQ(e.ShownLength, static_cast<int32_t>(e.CurrentText().size()));
  EXPECT_LE(e.CaretPos, e.ShownLength);
  EXPECT_LE(e.TextCaretPos, static_cast<int32_t>(e.Text.size()));
  EXPECT_GE(e.TextCaretPos, 0);
}

TEST_F(EditorTest, DigitsOnlyClamps) {
  // The limits apply while typing. A maximum of 0 sets no upper limit, so "5" with a minimum of 10
  // becomes "10", and a number too large for 32 bits stops at 2147483647. Letters are dropped, so
  // "5a" leaves "5".
  struct Case {
    std::string typed;
    int32_t minValue, maxValue;
    std::string text;
  } cases[] = {
      {"150", 0, 100, "100"},
      {"5a", 0, 0, "5"},
      {"5", 10, 0, "10"},
      {"99999999999", 0, 0, "2147483647"},
      {"99999999999", 0, 500, "500"},
  };
  for (const Case& c : cases) {
    Tqm_Editor e;
    Place(e, 20);
    e.SetDigitsOnly(1);
    e.MinValue = c.minValue;
    e.MaxValue = c.maxValue;
    Play(e, {T(c.typed)});
    EXPECT_EQ(e.Text, c.text) << c.typed;
    // Clamping can change the number of digits, so the caret has to be moved to the new end.
    EXPECT_EQ(e.CaretPos, static_cast<int32_t>(c.text.size())) << c.typed;
  }
}

TEST_F(EditorTest, EventsAndTheMailEditor) {
  int tabs = 0, enters = 0;
  Tqm_Editor e;
  Place(e);
  uint16_t key = kTab;
  e.KeyDown(key, 0);  // unassigned: nothing
  e.OnTab = [&] { ++tabs; };
  e.OnEnter = [&] { ++enters; };
  key = kTab;
  e.KeyDown(key, 0);
  key = 13;
  e.KeyDown(key, 0);
  EXPECT_EQ(tabs, 1);
  EXPECT_EQ(enters, 1);

  TMib_Editor m;
  Place(m);
  m.OnTab = [&] { ++tabs; };
  key = kTab;
  m.KeyDown(key, 0);
  // The mail editor does not pass Tab on to OnTab, so the count from the plain editor is
  // unchanged.
  EXPECT_EQ(tabs, 1);
  // The first backspace takes both bytes of the pair, the second the "b".
  Play(m, {T("ab中"), K(kBack), K(kBack)});
  EXPECT_EQ(m.Text, "a");
  EXPECT_EQ(m.CaretPos, 1);
  EXPECT_EQ(m.CaretColumn, 1);
}

TEST_F(EditorTest, RightAlignedDigits) {
  Tqm_Editor e;
  e.SetAlignment(2);
  e.SetDigitsOnly(1);
  Place(e);
  // Right-aligned text grows to the left, so the caret stands at the last of the 10 columns even
  // when the text is empty, and stays there as digits arrive.
  EXPECT_EQ(e.CaretColumn, 10);
  Play(e, {T("123")});
  EXPECT_EQ(e.Text, "123");
  EXPECT_EQ(e.CaretPos, 3);
  EXPECT_EQ(e.CaretColumn, 10);
  int32_t first = 0, last = 0;
  e.WindowRange(first, last);
  EXPECT_EQ(last, 3);
}

}  // namespace

namespace {

TEST_F(EditorTest, PastedTextTypesByteByByteWithoutMarkers) {
  Tqm_Editor e;
  Place(e, 30);
  // Ten bytes go to the clipboard, two of them zeros. Pasting drops those two, so eight bytes
  // remain and no marker survives.
  ASSERT_TRUE(platform::SetClipboardText(std::string("x\0\7\0\3\4\5y中", 10)));
  e.PasteClipboard();
  EXPECT_EQ(e.Text, "x\7\3\4\5y中");
  EXPECT_EQ(e.LinkCount, 0);
  EXPECT_EQ(e.CaretPos, 8);
}

class EditorPaintTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    // The base class sets up first and tears down last, so the item table is changed and restored
    // while its fixture is in place.
    WidgetTest::SetUp();
    saved_ = gamedata::ItemRecords[5];
    savedIndex_ = gamedata::ItemIdIndex[7];
    gamedata::ItemRecords[5].SetName("宝剑");
    gamedata::ItemIdIndex[7] = 5;
  }
  void TearDown() override {
    gamedata::ItemRecords[5] = saved_;
    gamedata::ItemIdIndex[7] = savedIndex_;
    WidgetTest::TearDown();
  }
  gamedata::ItemDataRec saved_;
  uint16_t savedIndex_ = 0;
};

TEST_F(EditorPaintTest, PasswordNeverReachesTheCanvas) {
  widget_test::TestForm form;
  Tqm_PasswdEditor e(&form);
  e.SetBounds(10, 10, 86, 20);
  e.SetCaption("pw");
  e.Visible = true;
  e.Active = true;
  for (char c : std::string("se中t")) e.KeyPress(static_cast<uint8_t>(c));
  EXPECT_EQ(e.Text, "se中t");
  for (int frame = 0; frame < 12; ++frame) e.Draw(handler);
  const auto texts = canvas.Of("text");
  ASSERT_FALSE(texts.empty());
  // Five typed bytes give five stars, two of them for the one Chinese character. The caption "pw"
  // does not reach the canvas as text either.
  for (const auto& t : texts) EXPECT_EQ(t.text, "*****");
  // The caret blinks on every sixth paint: it was drawn in some frames only.
  const size_t carets = canvas.Of("rect").size();
  EXPECT_GT(carets, 0u);
  EXPECT_LT(carets, 12u);
}

TEST_F(EditorPaintTest, LinksCaptionAndCaret) {
  widget_test::TestForm form;
  Tqm_Editor e(&form);
  e.SetCaption("to");
  // The width is two caption cells, 4 + 2 pixels of room and 20 text cells. The text therefore
  // begins at 2 * 8 + 4 = 20.
  e.SetBounds(0, 0, 2 * 8 + 4 + 2 + 20 * 8, 20);
  e.Visible = true;
  e.Active = true;
  e.SetText(std::string("ab\0\7\0\3\4\5c", 9));
  qm_NowTime = 100000;
  // Resetting the blink counter makes the caret appear in the single paint that follows.
  e.BlinkTick = 0;
  e.Draw(handler);
  const auto texts = canvas.Of("text");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "to");
  EXPECT_EQ(texts[0].textColor, 0x07E0);
  EXPECT_EQ(texts[1].text, e.ShownText);
  EXPECT_EQ(texts[1].x, 20);
  // The link is drawn a second time over the full text in its own colour, starting two cells in,
  // at 36.
  EXPECT_EQ(texts[2].text, "【宝剑】");
  EXPECT_EQ(texts[2].textColor, 0xFFE0);
  EXPECT_EQ(texts[2].x, 20 + 2 * 8);
  const auto rects = canvas.Of("rect");
  ASSERT_EQ(rects.size(), 1u);
  // The caret stands after all 11 shown bytes, not the 9 stored ones: 20 + 88 = 108.
  EXPECT_EQ(rects[0].x, 20 + 11 * 8);
  EXPECT_EQ(rects[0].rect.Right, 1);
}

}  // namespace
