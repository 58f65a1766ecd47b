// The native form's controls, driven headless through the same calls its
// window's events make, and the form's own window, made on SDL's dummy video
// driver.
#include "platform/nativeform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/dummy_window_driver.h"

namespace nativeform_test {

using platform::NativeControl;
using platform::NativeForm;
using platform::NativeKind;

// The controls under test sit on two pages of one form, and the callbacks count into the fixture,
// so a test reads clicks, changes and doubles instead of installing handlers. The members are
// public because a test class derived from this one forms pointers such as
// &NativeFormTest::digits, which protected access would refuse.
class NativeFormTest : public ::testing::Test {
 public:
  NativeFormTest() : form("form", 400, 300) {
    form.Open(false);
    pages = &form.Root().Add(NativeKind::PageControl, "pages", 0, 0, 400, 300);
    NativeControl& one = pages->Add(NativeKind::TabSheet, "one", 0, 0, 0, 0, "one");
    NativeControl& two = pages->Add(NativeKind::TabSheet, "two", 0, 0, 0, 0, "two");
    NativeControl& group = one.Add(NativeKind::GroupBox, "group", 10, 10, 300, 200, "group");
    digits = &group.Add(NativeKind::Edit, "digits", 10, 20, 80, 20);
    digits->DigitsOnly = true;
    plain = &group.Add(NativeKind::Edit, "plain", 100, 20, 80, 20);
    check = &group.Add(NativeKind::CheckBox, "check", 10, 60, 80, 16, "check");
    check->OnClick = [this] { ++clicks; };
    hidden = &group.Add(NativeKind::CheckBox, "hidden", 10, 90, 80, 16, "hidden");
    // Its centre still lies inside the group box, so a press aimed at it has something else to
    // land on.
    hidden->Visible = false;
    combo = &group.Add(NativeKind::ComboBox, "combo", 10, 120, 100, 20);
    combo->Items = {"a", "b", "c"};
    combo->ItemIndex = 0;
    combo->OnChange = [this] { ++changes; };
    // The tree is on the second page, so a test has to call ShowPage(1) before its presses can
    // reach it.
    tree = &two.Add(NativeKind::TreeView, "tree", 10, 10, 200, 200);
    tree->Nodes = {{"A", 0}, {"a1", 1}, {"B", 0}, {"b1", 1}};
    tree->OnDblClick = [this] { ++doubles; };
  }
  // Sends a press at the control's centre in form coordinates and leaves it to the form to decide
  // who receives it. Aiming at a hidden, disabled or covered control is therefore a real test of
  // that decision.
  void Click(NativeControl& c, int clicksCount = 1) {
    int x = 0, y = 0;
    form.CentreOf(c, x, y);
    form.MouseDown(x, y, clicksCount);
  }
  void Type(const std::string& keys) {
    // Where char is signed, the byte 0xC4 would be passed on as -60; the cast keeps it 196.
    for (char k : keys) form.KeyChar(static_cast<uint8_t>(k));
  }
  // Changes page by pressing the middle of tab i instead of setting ActivePage, so the tab's own
  // handling is exercised too.
  void ShowPage(int i) {
    int x, y, w, h;
    pages->TabRect(i, x, y, w, h);
    form.MouseDown(x + w / 2, y + h / 2);
  }

  NativeForm form;
  // These point at controls reached through the form and own nothing; they are of use only while
  // the form lives.
  NativeControl *pages, *digits, *plain, *check, *hidden, *combo, *tree;
  int clicks = 0, changes = 0, doubles = 0;
};

TEST_F(NativeFormTest, EditsTakeTypingAndDigitEditsOnlyDigits) {
  // In "12\b4" the backspace takes the 2 away before the 4 arrives, which leaves "14". In the last
  // row a single backspace removes both bytes, 0xC4 and 0xDA, and leaves "a".
  const struct {
    const char* name;
    NativeControl* NativeFormTest::*edit;
    std::string keys;
    std::string text;
  } cases[] = {
      {"letters are dropped", &NativeFormTest::digits, "1a2-3", "123"},
      {"backspace works", &NativeFormTest::digits, "12\b4", "14"},
      {"backspace on nothing", &NativeFormTest::digits, "\b\b", ""},
      {"a plain edit takes letters", &NativeFormTest::plain, "ab1", "ab1"},
      {"a double-byte character goes whole", &NativeFormTest::plain, "a\xC4\xDA\b", "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NativeControl& edit = *(this->*c.edit);
    // Several rows use the same edit, so the text of the row before must go first.
    edit.Text.clear();
    // Keys are sent to the form and not to a control, so the press has to give this edit the focus
    // before Type runs.
    Click(edit);
    EXPECT_EQ(form.Focused(), &edit);
    Type(c.keys);
    EXPECT_EQ(edit.Text, c.text);
  }
}

TEST_F(NativeFormTest, ClicksReachOnlyShownEnabledControlsOfTheActivePage) {
  Click(*check);
  EXPECT_TRUE(check->Checked);
  EXPECT_EQ(clicks, 1);
  Click(*check);
  EXPECT_FALSE(check->Checked);
  Click(*hidden);  // hidden: the press falls on the group box
  EXPECT_FALSE(hidden->Checked);
  check->Enabled = false;
  Click(*check);
  EXPECT_FALSE(check->Checked);
  check->Enabled = true;
  ShowPage(1);
  EXPECT_EQ(pages->ActivePage, 1);
  EXPECT_FALSE(check->Showing());
  Click(*check);  // now under the other page
  EXPECT_FALSE(check->Checked);
  // Both counted clicks come from the first two presses; the presses on the hidden box, the
  // disabled box and the covered box added none.
  EXPECT_EQ(clicks, 2);
  ShowPage(0);
  EXPECT_TRUE(check->Showing());
}

TEST_F(NativeFormTest, ADropDownListChoosesItsEntryAndReportsChangesOnly) {
  int x = 0, y = 0;
  combo->Origin(x, y);
  Click(*combo);
  EXPECT_EQ(form.DroppedList(), combo);
  // The list begins one pixel below the box. Two whole rows and 3 pixels further down is inside
  // the third row, which is index 2, "c".
  form.MouseDown(x + 5, y + combo->Height + 1 + 2 * NativeControl::kRowHeight + 3);  // entry 2
  EXPECT_EQ(form.DroppedList(), nullptr);
  EXPECT_EQ(combo->ItemIndex, 2);
  EXPECT_EQ(changes, 1);
  Click(*combo);
  // ItemIndex is 2 already, so choosing that row again must leave the count at 1.
  form.MouseDown(x + 5, y + combo->Height + 1 + 2 * NativeControl::kRowHeight + 3);  // the same entry
  EXPECT_EQ(changes, 1);
  Click(*combo);
  form.MouseDown(390, 290);  // outside: closes without a choice
  EXPECT_EQ(form.DroppedList(), nullptr);
  EXPECT_EQ(combo->ItemIndex, 2);
  EXPECT_EQ(changes, 1);
  Click(*check);  // the list is closed: the press reaches the box
  EXPECT_TRUE(check->Checked);
}

TEST_F(NativeFormTest, TreeNodesAreSelectedByClickAndReportedByDoubleClick) {
  ShowPage(1);
  int x = 0, y = 0;
  // An assertion that stops the test, since x and y are worth pressing only if the node was found.
  ASSERT_TRUE(form.NodePoint(*tree, 3, x, y));
  form.MouseDown(x, y);
  EXPECT_EQ(tree->Selected, 3);
  EXPECT_EQ(doubles, 0);
  ASSERT_TRUE(form.NodePoint(*tree, 1, x, y));
  // One call with a count of 2 both moves the selection from node 3 to node 1 and reports the
  // double click.
  form.MouseDown(x, y, 2);
  EXPECT_EQ(tree->Selected, 1);
  EXPECT_EQ(doubles, 1);
  // y is still that of node 1, so this is ten rows lower, while the tree has just four nodes.
  // Neither the selection nor the count may change.
  form.MouseDown(x, y + 10 * NativeControl::kRowHeight, 2);  // below the last node
  EXPECT_EQ(tree->Selected, 1);
  EXPECT_EQ(doubles, 1);
  tree->Enabled = false;
  // x and y still point at node 1, where the same press counted before, so Enabled alone makes the
  // difference.
  form.MouseDown(x, y, 2);
  EXPECT_EQ(doubles, 1);
}

TEST_F(NativeFormTest, ShownFormsKeepTheirPlaceAndCloseThroughTheirEvent) {
  int closed = 0;
  form.OnClose = [&] { ++closed; };
  form.SetPosition(820, 40);
  form.Show();
  EXPECT_TRUE(form.IsVisible());
  EXPECT_EQ(form.Left(), 820);
  EXPECT_EQ(form.TopPos(), 40);
  form.Close();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(form.IsVisible());
  // An unknown name is answered with an exception, so a caller gets no null to test for.
  EXPECT_THROW(form.Control("missing"), std::invalid_argument);
}

TEST_F(NativeFormTest, GlyphsComeFromTheInstalledSource) {
  // Installed before the label is added, because the label's width is checked straight after Add
  // and must come from this glyph: one row of eight set pixels.
  platform::SetNativeGlyphSource([](uint16_t code, platform::NativeGlyph& g) {
    if (code != 'x') return false;
    g.width = 8, g.height = 1, g.bits = {0xFF};
    return true;
  });
  NativeControl& label = form.Root().Add(NativeKind::Label, "label", 0, 280, 0, 0, "x");
  EXPECT_EQ(label.Width, 8);
  label.TextColour = 0x123456;
  form.Repaint();
  // Row 280 of a picture 400 pixels wide, column 3, which falls within the glyph's eight pixels.
  EXPECT_EQ(form.Picture()[280 * 400 + 3], 0x123456u);
  // The source is shared by all forms in the process, so it is taken out again before another test
  // runs.
  platform::SetNativeGlyphSource(nullptr);
}

// The picture is the form's size in the face colour until painted, and a
// repaint clears what was drawn before.
TEST_F(NativeFormTest, PictureIsFaceColouredUntilPainted) {
  NativeForm fresh("fresh", 30, 20);
  const std::vector<uint32_t>& picture = fresh.Picture();
  ASSERT_EQ(picture.size(), 30u * 20u);
  EXPECT_EQ(std::count(picture.begin(), picture.end(), 0xD4D0C8u), 30 * 20);
  NativeControl& label = fresh.Root().Add(NativeKind::Label, "label", 0, 0, 0, 0, "x");
  label.TextColour = 0x123456;
  // Here the label exists before the source does; the repaint that follows must still find the
  // glyph.
  platform::SetNativeGlyphSource([](uint16_t code, platform::NativeGlyph& g) {
    if (code != 'x') return false;
    g.width = 8, g.height = 1, g.bits = {0xFF};
    return true;
  });
  fresh.Repaint();
  EXPECT_EQ(fresh.Picture()[3], 0x123456u);
  label.Text = "";
  fresh.Repaint();
  // With the text gone, all 600 pixels must be back in the face colour, including the eight that
  // the first repaint coloured.
  EXPECT_EQ(std::count(fresh.Picture().begin(), fresh.Picture().end(), 0xD4D0C8u), 30 * 20);
  platform::SetNativeGlyphSource(nullptr);
}

// A form given a window makes it when it is first shown (a hidden form has
// none), keeps it while hidden, and shows the same one again; a form asked
// for none makes none.
TEST(NativeFormWindow, TheWindowIsMadeWhenTheFormIsFirstShown) {
  // Declared before the forms so that it is destroyed after them, while their windows still need
  // the driver.
  const test_support::DummyWindowDriver driver;
  NativeForm form("window", 120, 80);
  form.SetPosition(30, 40);
  form.Open(true);
  // Open(true) by itself leaves the id at 0; Show is what makes the window.
  EXPECT_EQ(form.WindowId(), 0u);
  form.Show();
  const uint32_t id = form.WindowId();
  ASSERT_NE(id, 0u) << form.LastError();
  EXPECT_TRUE(form.IsVisible());
  form.Hide();
  EXPECT_FALSE(form.IsVisible());
  EXPECT_EQ(form.WindowId(), id);
  form.Show();
  EXPECT_EQ(form.WindowId(), id);
  EXPECT_EQ(form.Left(), 30);
  EXPECT_EQ(form.TopPos(), 40);

  NativeForm plain("plain", 120, 80);
  plain.Open(false);
  plain.Show();
  EXPECT_EQ(plain.WindowId(), 0u);
}

}  // namespace nativeform_test
