// The internal-power window: the options' places, the colours of the current
// and hovered options, and what confirming a choice sends and stores.
#include "ui/qm_inpowerform.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controlform_fixture.h"
#include "ui/qm_commandform.h"

namespace inpowerform_test {

class InpowerFormTest : public ControlFormTest {
 protected:
  void SetUp() override {
    ControlFormTest::SetUp();
    globals.Set(qm_CommandForm, &command);
    globals.Free(InpowerForm);
    role.PowerShare = 50;
  }
  // Opens the window through the command panel and lets the window manager
  // show it.
  Tqm_InpowerForm& Open() {
    command.RunCommand(3002);
    handler.ResetForms();
    return *InpowerForm;
  }
  // Presses the window at a point relative to its corner.
  void Press(Tqm_InpowerForm& w, int32_t x, int32_t y) {
    handler.MouseX = w.Left + x, handler.MouseY = w.Top + y;
    w.MouseDown(0, handler.MouseX, handler.MouseY);
  }
  // The colours each option's text was drawn with: text, back.
  std::map<std::string, std::pair<int32_t, int32_t>> OptionColours(Tqm_InpowerForm& w) {
    canvas.calls.clear();
    w.Draw(handler);
    std::map<std::string, std::pair<int32_t, int32_t>> out;
    for (const widget_test::Call& c : canvas.calls)
      if (c.what == "text" && c.text.find("成功力") != std::string::npos) out[c.text] = {c.textColor, c.backColor};
    return out;
  }

  Tqm_CommandForm command;
};

TEST_F(InpowerFormTest, TheOptionsStandInTwoColumnsWithGapsBetween) {
  struct Case {
    int32_t x, y, option;
  };
  const Case cases[] = {
      {20, 45, 1},   {115, 60, 1},  {116, 45, 0}, {130, 45, 2}, {225, 60, 2}, {126, 50, 0},
      {20, 125, 9},  {130, 140, 10}, {20, 61, 0},  {20, 65, 3},  {19, 45, 0}, {20, 145, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Tqm_InpowerForm::OptionAt(c.x, c.y), c.option) << c.x << "," << c.y;
}

TEST_F(InpowerFormTest, OpeningShowsTheRolesShareInRedAndTheHoveredOptionOnGreen) {
  Tqm_InpowerForm& w = Open();
  ASSERT_TRUE(w.Visible);
  EXPECT_EQ(w.Choice, 50);
  handler.MouseX = handler.MouseY = -100;
  auto colours = OptionColours(w);
  ASSERT_EQ(colours.size(), 10u);
  for (const auto& [text, c] : colours)
    EXPECT_EQ(c.first, text == "五成功力" ? 0xF800 : 0x0841) << text;
  // The hovered look wins over the current choice's.
  const TRect five = Tqm_InpowerForm::OptionRect(5);
  handler.MouseX = w.Left + five.Left + 3, handler.MouseY = w.Top + five.Top + 3;
  colours = OptionColours(w);
  EXPECT_EQ(colours["五成功力"], std::make_pair(0x001F, 0x07E0));
}

TEST_F(InpowerFormTest, ConfirmingAChangedShareSendsLogsAndStoresIt) {
  Tqm_InpowerForm& w = Open();
  const TRect eight = Tqm_InpowerForm::OptionRect(8);
  Press(w, eight.Right + 10, eight.Top + 5);  // the gap: nothing changes
  EXPECT_EQ(w.Choice, 50);
  Press(w, eight.Left + 1, eight.Top + 1);
  EXPECT_EQ(w.Choice, 80);
  w.ConfirmButton->MouseDown(0, 0, 0);
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"53 50"}));
  EXPECT_EQ(Notes(), (std::vector<std::string>{"设定内力为八成功力"}));
  EXPECT_EQ(role.PowerShare, 80);
  // The confirm button hides the window 250 ms after the press.
  qm_NowTime += 251;
  w.Draw(handler);
  handler.ResetForms();
  EXPECT_FALSE(w.Visible);
}

TEST_F(InpowerFormTest, AnUnchangedShareOrACancelSendsNothing) {
  Tqm_InpowerForm& w = Open();
  const TRect five = Tqm_InpowerForm::OptionRect(5);
  Press(w, five.Left + 2, five.Top + 2);
  w.ConfirmButton->MouseDown(0, 0, 0);
  // Cancel after a change: nothing sent, and the next opening starts again
  // from the role's share.
  const TRect two = Tqm_InpowerForm::OptionRect(2);
  Press(w, two.Left + 2, two.Top + 2);
  w.CancelButton->MouseDown(0, 0, 0);
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(Notes().empty());
  EXPECT_EQ(role.PowerShare, 50);
  EXPECT_EQ(Open().Choice, 50);
}

}  // namespace inpowerform_test
