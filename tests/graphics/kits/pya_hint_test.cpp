/*
 * Checks two pop-up windows: the modal hint that ShowPyaHint opens through the global PyaShowHint,
 * and the entry list of TPya_SelectForm. The hint tests look at placing, closing and cutting of
 * lines. In the select form Draw picks the entry from the mouse and MouseDown then answers with
 * it, so a test must draw after moving the mouse and before pressing.
 */
#include <string>
#include <vector>

#include "graphics/kits/pya_hint.h"
#include "kits_fixture.h"

namespace pya_hint_test {

using kits_test::KitTest;

class PyaHintTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    kept.Free(PyaShowHint);
  }
  void TearDown() override {
    // The form leaves the handler before the base TearDown restores the kept globals, PyaShowHint
    // among them.
    if (PyaShowHint) handler.RemoveForm(PyaShowHint);
    KitTest::TearDown();
  }
};

TEST_F(PyaHintTest, TheHintIsCentredOnTheMouseInsideTheScreen) {
  struct Case {
    int32_t mx, my, left, top;
  };
  // The hint is 316 by 288, so its corner is the mouse less (158, 144). From (790, 590) that would
  // be (632, 446), which is pulled back to 800 - 316 = 484 and 600 - 288 = 312.
  for (const Case& c : {Case{10, 10, 0, 0}, Case{790, 590, 484, 312}, Case{400, 300, 242, 156}}) {
    Mouse(c.mx, c.my);
    ShowPyaHint({"一行"});
    EXPECT_EQ(PyaShowHint->Left, c.left);
    EXPECT_EQ(PyaShowHint->Top, c.top);
  }
  EXPECT_TRUE(PyaShowHint->Shown);
  EXPECT_EQ(handler.ModalRoot, PyaShowHint);
  PyaShowHint->CloseButton->MouseDown(0, 0, 0);
  EXPECT_FALSE(PyaShowHint->Shown);
  EXPECT_FALSE(handler.Modal);
}

TEST_F(PyaHintTest, MoreThanTenLinesShowTheFirstTenAndLongLinesAreCut) {
  std::vector<std::string> lines;
  for (int i = 0; i < 14; ++i) lines.push_back("line" + std::to_string(i));
  // The double-byte character would end at byte 129, so it is dropped whole and 127 letters
  // remain.
  lines[2] = std::string(127, 'a') + "你";
  ShowPyaHint(lines);
  EXPECT_EQ(PyaShowHint->LastLine, 9);
  EXPECT_EQ(PyaShowHint->Lines[2], std::string(127, 'a'));
  kitCanvas.calls.clear();
  PyaShowHint->Draw(handler);
  const auto texts = kitCanvas.Of("text");
  ASSERT_EQ(texts.size(), 10u);
  EXPECT_EQ(texts[9].text, "line9");
  EXPECT_EQ(texts[9].y, PyaShowHint->Top + 30 + 25 * 9);
  EXPECT_EQ(texts[0].textColor, 0xFFE0);
}

class PyaSelectTest : public KitTest {
 protected:
  // Built with the fixture, before SetUp installs the canvas.
  TPya_SelectForm form;
};

TEST_F(PyaSelectTest, ALongEntryWrapsOnTwoLinesAndPushesTheOthersDown) {
  form.Open({"title", std::string(30, 'x'), "short"}, nullptr);
  ASSERT_EQ(form.Entries.size(), 3u);
  EXPECT_EQ(form.Entries[0].Colour, 0x001Fu);
  EXPECT_EQ(form.Entries[0].Left, (194 - 40) / 2);
  EXPECT_EQ(form.Entries[1].Left, 12);
  // Thirty letters at 8 pixels need 240, more than the width of 170, so the entry doubles its
  // height to 40 and the next one starts at 100.
  EXPECT_EQ(form.Entries[1].Width, 170);
  EXPECT_EQ(form.Entries[1].Height, 40);
  EXPECT_EQ(form.Entries[2].Top, 40 + 40 + 20);
  EXPECT_EQ(form.Entries[2].Colour, 0x0841u);
}

TEST_F(PyaSelectTest, APressAnswersWithTheEntryLastUnderTheMouse) {
  std::vector<std::pair<bool, uint8_t>> answers;
  form.Open({"title", "one", "two"}, [&](bool a, uint8_t i) { answers.push_back({a, i}); });
  Mouse(300 + 97, 200 + 45);  // the title: never selected
  form.Draw(handler);
  form.MouseDown(0, 0, 0);
  EXPECT_TRUE(answers.empty());
  // The title covers 40 to 60, "one" 60 to 80 and "two" 80 to 100, so 85 hits "two". Its answer is
  // 2 because the title counts as entry 0.
  Mouse(300 + 97, 200 + 85);
  form.Draw(handler);
  Mouse(300 + 5, 200 + 150);  // elsewhere in the window: the entry stays
  form.Draw(handler);
  kitCanvas.calls.clear();
  form.Paint();
  EXPECT_EQ(kitCanvas.Of("text")[2].backColor, 0xF800);
  form.MouseDown(0, 0, 0);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], std::make_pair(true, uint8_t{2}));
  EXPECT_FALSE(form.Shown);
}

}  // namespace pya_hint_test
