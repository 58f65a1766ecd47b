/*
 * Builds small trees of widgets and checks what the tree operations, the geometry, the saved
 * records and the markup drawing leave behind. A widget made with a parent joins it at once;
 * saving a window writes its own record, then a child count, then a kind and a record for each
 * child of a streamed kind, and loading reads the same order back and makes the children anew.
 * Picture lookups and text drawing end at the fixture's canvas, which answers from its list of
 * names and keeps the calls made. Names must therefore be set before a form is built, and the
 * calls cleared between two drawings.
 */
#include <gtest/gtest.h>

#include "graphics/qm_editor.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/qm_label.h"
#include "graphics/widgets/qm_streamed.h"
#include "widget_fixture.h"

using namespace widget_test;

namespace {

class GrBasicTest : public WidgetTest {};

TEST_F(GrBasicTest, ChildrenJoinTheirParentAndLeaveWhenFreed) {
  TestForm form;
  auto* a = new Box(&form);
  auto* b = new Box(&form);
  EXPECT_EQ(form.ChildCount, 2);
  EXPECT_EQ(a->Parent, &form);
  EXPECT_TRUE(form.Contains(b));
  // Null counts as contained, so a true answer does not prove that there is a widget to use.
  EXPECT_TRUE(form.Contains(nullptr));
  EXPECT_FALSE(a->Contains(b));
  delete a;
  EXPECT_EQ(form.ChildCount, 1);
  EXPECT_EQ(form.Child(0), b);
  // The pointer is already freed here, so RemoveChild may look for its address among the children
  // but must not read through it.
  form.RemoveChild(a);  // not a child any more: no change
  EXPECT_EQ(form.ChildCount, 1);
}

// SetVisible reaches every level below the form, in both directions for Visible but only downwards
// for Active: a widget that was active before hiding has to be made active again by its owner.
TEST_F(GrBasicTest, HidingClearsActiveOnTheSubtreeAndShowingDoesNotRestoreIt) {
  TestForm form;
  auto* child = new Box(&form);
  auto* grandchild = new Box(child);
  form.SetVisible(true);
  form.Active = child->Active = grandchild->Active = true;
  form.SetVisible(false);
  EXPECT_FALSE(form.Active || child->Active || grandchild->Active);
  EXPECT_FALSE(grandchild->Visible);
  form.SetVisible(true);
  EXPECT_TRUE(grandchild->Visible);
  EXPECT_FALSE(child->Active);
}

// Unlike hiding, SetActive(false) goes one level down and no further, so the grandchild keeps its
// flag under an inactive parent.
TEST_F(GrBasicTest, SetActiveFalseClearsOnlyTheDirectChildren) {
  TestForm form;
  auto* child = new Box(&form);
  auto* grandchild = new Box(child);
  form.Active = child->Active = grandchild->Active = true;
  form.SetActive(false);
  EXPECT_FALSE(child->Active);
  EXPECT_TRUE(grandchild->Active);
}

// The single setters raise a negative value to 0, while SetBounds stores what it is given; code
// reading Left or Top must therefore cope with negative values.
TEST_F(GrBasicTest, SettersClampButSetBoundsDoesNot) {
  Box box;
  box.SetLeft(-5);
  box.SetWidth(-1);
  EXPECT_EQ(box.Left, 0);
  EXPECT_EQ(box.Width, 0);
  box.SetBounds(-5, -6, 10, 11);
  EXPECT_EQ(box.Left, -5);
  EXPECT_EQ(box.Top, -6);
}

TEST_F(GrBasicTest, FormOriginClientRectAndChildrenRect) {
  TestForm form;
  form.SetBounds(100, 50, 200, 150);
  form.SetBorder(4);
  TPoint p;
  // The border is taken off each side: the origin is 100 + 4, 50 + 4, and the client rectangle
  // ends at 100 + 200 - 4 = 296 and 50 + 150 - 4 = 196.
  form.GetOrigin(p);
  EXPECT_EQ(p.X, 104);
  EXPECT_EQ(p.Y, 54);
  TRect r;
  form.GetClientRect(r);
  EXPECT_EQ(r.Left, 104);
  EXPECT_EQ(r.Top, 54);
  EXPECT_EQ(r.Right, 296);
  EXPECT_EQ(r.Bottom, 196);
  // Made without a parent so that the bounds are in place before AddChild takes them into the
  // union. The boxes 10,10..30,30 and 50,5..60,15 give 10,5..60,30; counting the empty box at 0,0
  // would pull the left and top edges to 0.
  auto* a = new Box(nullptr);
  a->SetBounds(10, 10, 20, 20);
  form.AddChild(a);
  auto* empty = new Box(nullptr);
  form.AddChild(empty);  // an empty rectangle does not widen the union
  auto* b = new Box(nullptr);
  b->SetBounds(50, 5, 10, 10);
  form.AddChild(b);
  EXPECT_EQ(form.ChildrenRect.Left, 10);
  EXPECT_EQ(form.ChildrenRect.Top, 5);
  EXPECT_EQ(form.ChildrenRect.Right, 60);
  EXPECT_EQ(form.ChildrenRect.Bottom, 30);
  form.SetBorder(-3);
  EXPECT_EQ(form.BorderWidth, 0);
}

TEST_F(GrBasicTest, BorderPictureSets) {
  // The form looks its default border up while it is constructed, so the names come first. A name
  // not in the list gives -1, as Border[2] shows until LoadBorder3 fills it.
  canvas.names = {{"brd001", 1}, {"brd003", 3}, {"brd211", 11}, {"brd304", 34}, {"brd303", 33}};
  TestForm form;
  EXPECT_EQ(form.Border[0], 1);
  EXPECT_EQ(form.Border[1], 3);
  EXPECT_EQ(form.Border[2], -1);
  EXPECT_EQ(form.Border[8], 0);  // the default set leaves B8
  form.LoadBorder2();
  EXPECT_EQ(form.Border[8], 11);
  form.LoadBorder3();
  EXPECT_EQ(form.Border[2], 34);
  EXPECT_EQ(form.Border[3], 33);
}

TEST_F(GrBasicTest, FontCellSizes) {
  struct Case {
    int kind;
    int32_t x, y;
  } cases[] = {{0, 8, 15}, {1, 10, 19}, {2, 12, 24}, {3, -1, -2}, {-1, -1, -2}};
  for (const Case& c : cases) {
    // The odd start values show that a kind outside 0..2 leaves the caller's point untouched, so
    // callers must set it beforehand.
    TPoint cell{-1, -2};
    GetFontCellSize(c.kind, cell);
    EXPECT_EQ(cell.X, c.x) << c.kind;
    EXPECT_EQ(cell.Y, c.y) << c.kind;
  }
}

// ---- the widget record ------------------------------------------------------------

TEST_F(GrBasicTest, RecordRoundTripAndHintOnlyWithShowHint) {
  // Nearly every field gets a value of its own, so that two fields swapped between writing and
  // reading would show.
  Box a;
  a.Value = 7;
  a.SetBounds(1, 2, 3, 4);
  a.CaptionX = 5;
  a.CaptionY = 6;
  a.Tag = 8;
  a.Data = 9;
  a.BackColor = 0x1234;
  a.TextColor = 0x5678;
  a.TextColor2 = 0x9ABC;
  a.Caption = "ok";
  a.ShowHint = true;
  a.Hint = "hint";
  Tqm_Stream s;
  a.SaveToStream(s);
  // Nine 32-bit numbers, three 16-bit colours, the caption's length and its 2 bytes, the ShowHint
  // byte, then the hint's length and its 4 bytes: 36 + 6 + 4 + 2 + 1 + 4 + 4 = 57.
  EXPECT_EQ(s.Size(), 9u * 4 + 3 * 2 + 4 + 2 + 1 + 4 + 4);
  s.Seek(0);
  Box b;
  b.LoadFromStream(s);
  // Reading must stop exactly at the record's end, because in a window's record the next child
  // follows directly.
  EXPECT_EQ(s.Left(), 0u);
  EXPECT_EQ(b.Value, 7);
  EXPECT_EQ(b.Height, 4);
  EXPECT_EQ(b.Data, 9);
  EXPECT_EQ(b.TextColor2, 0x9ABC);
  EXPECT_EQ(b.Caption, "ok");
  EXPECT_EQ(b.Hint, "hint");

  a.ShowHint = false;
  Tqm_Stream s2;
  a.SaveToStream(s2);
  EXPECT_EQ(s2.Size(), 9u * 4 + 3 * 2 + 4 + 2 + 1);
  s2.Seek(0);
  Box c;
  // A record without ShowHint carries no hint at all, not even an empty one, so loading clears the
  // flag and leaves the old Hint alone.
  c.Hint = "kept";
  c.LoadFromStream(s2);
  EXPECT_EQ(c.Hint, "kept");
  EXPECT_FALSE(c.ShowHint);
}

// Loading is all or nothing: the record has to be read to its end before a field is assigned. The
// case without the ShowHint byte tests this hardest, since its caption has already been read whole
// when the failure comes.
TEST_F(GrBasicTest, BadRecordsAreRefusedAndChangeNothing) {
  Box a;
  a.Caption = "abc";
  Tqm_Stream good;
  a.SaveToStream(good);
  const size_t captionLengthAt = 9 * 4 + 3 * 2;
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string negative = good.Bytes;
  // The length is stored low byte first, so this sets its top byte and turns 3 into 0xFF000003, a
  // negative number.
  negative[captionLengthAt + 3] = static_cast<char>(0xFF);  // length -...
  std::string tooLong = good.Bytes;
  // Claims 100 caption bytes where only 4 remain: the 3 of the caption and the ShowHint byte.
  tooLong[captionLengthAt] = 100;
  const Case cases[] = {{"short", good.Bytes.substr(0, 20)},
                        {"negative length", negative},
                        {"length past the end", tooLong},
                        {"no ShowHint byte", good.Bytes.substr(0, good.Bytes.size() - 1)}};
  for (const Case& c : cases) {
    Tqm_Stream s(c.bytes);
    Box b;
    b.Caption = "before";
    EXPECT_THROW(b.LoadFromStream(s), EStreamError) << c.name;
    EXPECT_EQ(b.Caption, "before") << c.name;
    EXPECT_EQ(b.Left, 0) << c.name;
  }
}

TEST_F(GrBasicTest, RecordPositionsAndSizesAreHeldWithinTheWidgetRange) {
  // A damaged record gives any number: positions are held within
  // -kMaxWidgetExtent .. kMaxWidgetExtent, sizes within 0 .. kMaxWidgetExtent,
  // and the rectangles then hold their sums.
  struct Case {
    const char* name;
    int32_t left, top, width, height, captionX, captionY;
    int32_t wantLeft, wantTop, wantWidth, wantHeight, wantCaptionX, wantCaptionY;
  };
  constexpr int32_t M = kMaxWidgetExtent;
  const Case cases[] = {
      {"in range", -5, 7, 30, 40, 1, -2, -5, 7, 30, 40, 1, -2},
      {"largest", INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, M, M, M, M, M, M},
      {"smallest", INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, -M, -M, 0, 0, -M, -M},
      {"negative size", 0, 0, -1, -300, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Tqm_Stream s;
    // Written by hand in record order, since SaveToStream could only give what a widget holds. The
    // colours, the empty caption and a zero ShowHint byte complete the record, and no hint
    // follows.
    for (int32_t v : {0, c.left, c.top, c.width, c.height, c.captionX, c.captionY, 0, 0}) s.WriteI32(v);
    for (int i = 0; i < 3; ++i) s.WriteU16(0);
    s.WriteString("");
    s.WriteU8(0);
    s.Seek(0);
    Box b;
    b.LoadFromStream(s);
    EXPECT_EQ(b.Left, c.wantLeft) << c.name;
    EXPECT_EQ(b.Top, c.wantTop) << c.name;
    EXPECT_EQ(b.Width, c.wantWidth) << c.name;
    EXPECT_EQ(b.Height, c.wantHeight) << c.name;
    EXPECT_EQ(b.CaptionX, c.wantCaptionX) << c.name;
    EXPECT_EQ(b.CaptionY, c.wantCaptionY) << c.name;
    // Because both terms are clamped first, the sum needs no saturation: the largest case gives 2
    // * M, the smallest -M + 0.
    EXPECT_EQ(b.Rect().Right, c.wantLeft + c.wantWidth) << c.name;
    EXPECT_EQ(b.Rect().Bottom, c.wantTop + c.wantHeight) << c.name;
  }
}

TEST_F(GrBasicTest, RectanglesOfWidgetsSetByCodeSaturate) {
  Box b;
  // INT32_MAX - 10 + 100 and INT32_MIN - 100 both leave the 32-bit range, so the far edges stop at
  // its ends instead of wrapping round.
  b.SetBounds(INT32_MAX - 10, INT32_MIN, 100, -100);
  EXPECT_EQ(b.Rect().Right, INT32_MAX);
  EXPECT_EQ(b.Rect().Bottom, INT32_MIN);
  TRect r;
  b.GetRect(r);
  EXPECT_EQ(r.Right, INT32_MAX);
}

TEST_F(GrBasicTest, AnEditorOfAHugeRecordIsLaidOutWithinRange) {
  // The record of the fault: every position and size at the end of the range
  // and a long caption; the window's children rectangle and the editor's
  // layout stay in range (the sanitized build stops at an overflow).
  TestForm form;
  auto* editor = new Tqm_Editor(&form);
  editor->SetCaption(std::string(300, 'x'));
  editor->SetBounds(0, 0, 10, 10);
  Tqm_Stream s;
  form.SaveToStream(s);
  std::string bytes = s.Bytes;
  const size_t child = 9 * 4 + 3 * 2 + 4 + 0 + 1 + 4 + 4;  // the window's record, the count and the kind
  // Fields 1 to 4 of the child's record are Left, Top, Width and Height; field 0 before them is
  // left as it was. The bytes FF FF FF 7F, low byte first, make each INT32_MAX.
  for (int field = 1; field <= 4; ++field)
    for (int k = 0; k < 4; ++k) bytes[child + 4 * field + k] = static_cast<char>(k == 3 ? 0x7F : 0xFF);
  Tqm_Stream in(bytes);
  TestForm copy;
  copy.LoadFromStream(in);
  auto* loaded = dynamic_cast<Tqm_Editor*>(copy.Child(0));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Left, kMaxWidgetExtent);
  EXPECT_EQ(loaded->Width, kMaxWidgetExtent);
  EXPECT_EQ(copy.ChildrenRect.Right, 2 * kMaxWidgetExtent);
  // The text starts after the caption, 300 cells of 8 pixels, and a gap of 4; the width left over,
  // less 2 more pixels, is divided by 8 for the whole cells that fit.
  EXPECT_EQ(loaded->TextX, kMaxWidgetExtent + 300 * 8 + 4);
  EXPECT_EQ(loaded->VisibleChars, (kMaxWidgetExtent - 300 * 8 - 4 - 2) / 8);
}

TEST_F(GrBasicTest, WindowRecordWithTwoLabels) {
  TestForm form;
  auto* l1 = new Tqm_Label(&form);
  l1->SetCaption("one");
  l1->SetBounds(5, 5, 30, 15);
  auto* l2 = new Tqm_Label(&form);
  l2->SetCaption("two");
  l2->SetBounds(50, 40, 30, 15);
  new Box(&form);  // not a streamed kind: left out
  Tqm_Stream s;
  form.SaveToStream(s);
  s.Seek(0);
  TestForm copy;
  copy.LoadFromStream(s);
  EXPECT_EQ(s.Left(), 0u);
  // The count written must leave the Box out too, or loading would go on to look for a third
  // child.
  ASSERT_EQ(copy.ChildCount, 2);
  EXPECT_EQ(copy.Child(0)->Caption, "one");
  EXPECT_EQ(copy.Child(1)->Caption, "two");
  // Loading works the union out again from the children: left edge 5, bottom 40 + 15 = 55.
  EXPECT_EQ(copy.ChildrenRect.Left, 5);
  EXPECT_EQ(copy.ChildrenRect.Bottom, 55);
}

TEST_F(GrBasicTest, WindowRecordWithAnEditor) {
  TestForm form;
  auto* label = new Tqm_Label(&form);
  label->SetCaption("name");
  label->SetBounds(5, 5, 40, 15);
  auto* editor = new Tqm_PasswdEditor(&form);
  editor->SetCaption("pw");
  editor->SetBounds(50, 40, 100, 21);
  editor->SetText("secret");
  Tqm_Stream s;
  form.SaveToStream(s);
  // The record holds the caption but never the text.
  EXPECT_EQ(s.Bytes.find("secret"), std::string::npos);
  s.Seek(0);
  TestForm copy;
  copy.LoadFromStream(s);
  EXPECT_EQ(s.Left(), 0u);
  ASSERT_EQ(copy.ChildCount, 2);
  EXPECT_NE(dynamic_cast<Tqm_Label*>(copy.Child(0)), nullptr);
  auto* loaded = dynamic_cast<Tqm_Editor*>(copy.Child(1));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Caption, "pw");
  EXPECT_EQ(loaded->Width, 100);
  // Laid out as SetBounds lays it out: caption "pw" takes 2 x 8 + 4 pixels.
  EXPECT_EQ(loaded->TextX, 50 + 20);
  // 78 pixels remain for the text, which makes 9 whole cells; the rest of the division is dropped.
  EXPECT_EQ(loaded->VisibleChars, (100 - 20 - 2) / 8);
  EXPECT_EQ(loaded->TextY, 40 + 3);
  EXPECT_TRUE(loaded->Text.empty());
  // Written again, the copy gives the same bytes.
  Tqm_Stream again;
  copy.SaveToStream(again);
  // Comparing all bytes also covers the fields that have no check of their own above.
  EXPECT_EQ(again.Bytes, s.Bytes);
}

TEST_F(GrBasicTest, WindowRecordWithAnUnknownKindIsRefused) {
  TestForm form;
  Tqm_Stream s;
  form.SaveToStream(s);
  // An empty window's record ends with its 4-byte child count. That is cut off and replaced by a
  // count of 1 and a kind that loading does not know; the position must be moved to the new end
  // before writing.
  s.Bytes.resize(s.Bytes.size() - 4);
  s.Seek(s.Size());
  s.WriteI32(1);
  s.WriteI32(9);  // kind 9
  s.Seek(0);
  TestForm copy;
  EXPECT_THROW(copy.LoadFromStream(s), EStreamError);
  EXPECT_EQ(copy.ChildCount, 0);
}

// ---- markup ---------------------------------------------------------------------------

TEST_F(GrBasicTest, StripMarkup) {
  // Only an opening mark with a closing one after it is removed, together with what stands
  // between; marks in the wrong order or never closed stay as plain text.
  EXPECT_EQ(StripMarkup("ab[[[FontColor=Red]]]cd"), "abcd");
  EXPECT_EQ(StripMarkup("a]]]b[[[c"), "a]]]b[[[c");
  EXPECT_EQ(StripMarkup("[[[x]]][[[y]]]z"), "z");
  EXPECT_EQ(StripMarkup("[[[open"), "[[[open");
}

TEST_F(GrBasicTest, MarkupColours) {
  const uint16_t red = ColorTypeValues[static_cast<int>(TColorType::Red)];
  const uint16_t white = ColorTypeValues[static_cast<int>(TColorType::White)];
  DrawMarkupText(10, 20, 200, 1, 2, 0, "a[[[FontColor=Red BackColor=White]]]x");
  auto texts = canvas.Of("text");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "a");
  EXPECT_EQ(texts[0].textColor, 1);
  EXPECT_EQ(texts[1].text, "x");
  EXPECT_EQ(texts[1].textColor, red);
  EXPECT_EQ(texts[1].backColor, white);
  // One cell of 8 pixels further than the start at 10; the markup itself takes no room.
  EXPECT_EQ(texts[1].x, 18);  // after "a"
  EXPECT_EQ(texts[1].y, 20);

  canvas.calls.clear();
  // A colour name that is not known ends the drawing there, so the text after it is lost, while an
  // unknown attribute, as in the next call, is passed over and the text keeps the caller's
  // colours.
  DrawMarkupText(0, 0, 200, 1, 2, 0, "before[[[FontColor=Mauve]]]after");
  texts = canvas.Of("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "before");

  canvas.calls.clear();
  DrawMarkupText(0, 0, 200, 1, 2, 0, "[[[Weight=Bold]]]plain");
  texts = canvas.Of("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].textColor, 1);
}

TEST_F(GrBasicTest, MarkupWrapsInCellsAndKeepsCharactersWhole) {
  // 40 pixels of kind 0: five cells per line.
  DrawMarkupText(0, 0, 40, 1, 2, 0, "abc\xB0\xA1\xB0\xA1z");
  auto texts = canvas.Of("text");
  // A two-byte character takes two cells: "abc" and the first one fill all five, so the second
  // moves whole to the next line, 15 pixels down, the cell height of kind 0.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "abc\xB0\xA1");
  EXPECT_EQ(texts[1].text, "\xB0\xA1z");
  EXPECT_EQ(texts[1].x, 0);
  EXPECT_EQ(texts[1].y, 15);
}

}  // namespace
