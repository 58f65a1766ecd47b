// The mercenary window: the hire, claim and dismiss questions and their
// requests, the action-mode chooser, the records' paging, what each page
// draws, and the house purchase's lot groups, style limits and checks.
#include <algorithm>

#include "features/org/org_fixture.h"
#include "features/pets/rf_mercenaryform.h"
#include "support/hex.h"
#include "support/views/pets_view.h"

namespace mercenaryform_test {

using test_support::Hex;

std::vector<int32_t> Corners(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

// Gives the tests here the two things they share: what was sent, in a form that compares as a
// whole, and mercenaries put straight into the role's own records. The forms read those records,
// so no hire has to be played through first.
class MercenaryFormTest : public org_test::OrgTest {
 protected:
  // Because the whole list is compared, a test that expects one request also fails on a second,
  // unexpected one.
  std::vector<std::string> SentHex() const {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    return out;
  }
  // The slot counts from 1 while the array counts from 0, so slot 3 fills element 2. Slot 0 must
  // not be passed: the cast would turn -1 into a huge index. FMercenaryIndex is left alone; a test
  // that needs a current mercenary sets it itself.
  void GiveMercenary(int slot, const std::string& name, uint8_t mode) {
    RoleMercenaryRec& m = role.FMercenaries[static_cast<size_t>(slot - 1)];
    m.Name = name;
    m.Id = 43003;
    m.Mode = mode;
    m.State = 1;
  }
};

TEST_F(MercenaryFormTest, HiringAsksThePriceThenTheNameAndSendsTheKind) {
  ASSERT_TRUE(Trf_MercenaryForm::OpenHireList());
  Trf_MercenaryForm& form = *PetsView().MercenaryForm();
  EXPECT_EQ(form.Kind, Trf_MercenaryForm::kHire);
  EXPECT_EQ(form.Records.size(), 10u);
  EXPECT_EQ(form.PageText(), "1/10");
  EXPECT_FALSE(form.PrevButton->Enabled);
  form.NextClick();
  form.NextClick();
  EXPECT_EQ(form.PageText(), "3/10");
  form.OkClick();
  EXPECT_EQ(yesNo.Prompt, "是否花费6000雇用佣兵");
  // The first argument is the answer, 1 for yes. The key that was stored with the question is
  // handed back with it.
  yesNo.IntAnswer(1, yesNo.IntKey);
  EXPECT_EQ(question.Prompt, "请输入佣兵姓名后按下确定(以后不能修改)");
  question.Text = "Bo";
  question.Answer(true);
  // The third byte is the kind, 3 for the third page reached by two clicks from the first. The
  // name follows as bare bytes, 42 6F for "Bo", with no length and no terminator.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"97 01 03 42 6F"});
  // A cancelled name hides the window without a request.
  sent.clear();
  form.OkClick();
  yesNo.IntAnswer(1, yesNo.IntKey);
  question.Answer(false);
  EXPECT_TRUE(sent.empty());
}

TEST_F(MercenaryFormTest, HiringIsRefusedWithFourMercenaries) {
  for (int slot = 1; slot <= 4; ++slot) GiveMercenary(slot, "m", 0);
  EXPECT_FALSE(Trf_MercenaryForm::OpenHireList());
  EXPECT_EQ(Notes().back(), "你目前拥有的佣兵人数已达最大数量,无法再雇用佣兵!");
  // The refusal comes before any window is made, so the view still holds none.
  EXPECT_EQ(PetsView().MercenaryForm(), nullptr);
}

TEST_F(MercenaryFormTest, AnIdOutsideTheKindsHiresNothing) {
  Trf_MercenaryForm& form = PetsView().EnsureMercenaryForm();
  // The id 42999 lies just below the known kinds. Both questions are still asked and answered, so
  // the request is held back only at the very end.
  form.Records.assign(1, Trf_Mercenary{42999, "x", 1, 0, 0, 0, 0, 100});
  form.ShowKind(Trf_MercenaryForm::kHire);
  // One record: both paging buttons are off.
  EXPECT_FALSE(form.PrevButton->Enabled);
  EXPECT_FALSE(form.NextButton->Enabled);
  form.OkClick();
  yesNo.IntAnswer(1, yesNo.IntKey);
  question.Text = "Bo";
  question.Answer(true);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(MercenaryFigureOfId(42999), 0);
  EXPECT_EQ(MercenaryFigureOfId(43009), 10386);
}

TEST_F(MercenaryFormTest, ClaimSendsThePositionAndDismissSendsTheCurrentSlot) {
  Trf_MercenaryForm& form = PetsView().EnsureMercenaryForm();
  form.Records = {Trf_Mercenary{43001, "A"}, Trf_Mercenary{43002, "Bee"}};
  form.ShowKind(Trf_MercenaryForm::kClaim);
  EXPECT_EQ(form.PageText(), "");
  form.NextClick();
  form.OkClick();
  EXPECT_EQ(yesNo.Prompt, "是否领取佣兵-Bee");
  yesNo.IntAnswer(1, yesNo.IntKey);
  // The last byte is the record's position in the claim list, counted from 1, and not its id: one
  // click forward reaches "Bee", which is position 2.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"97 04 02"});

  sent.clear();
  GiveMercenary(3, "TenBytes10", 2);
  role.FMercenaryIndex = 3;
  // With false the attributes page opens. With true, as in a battle, the mode chooser opens
  // instead.
  ASSERT_TRUE(Trf_MercenaryForm::OpenCurrentMercenary(false));
  EXPECT_EQ(form.DisplayMode, Trf_MercenaryForm::kAttributes);
  EXPECT_FALSE(form.OkButton->Visible);
  // The attributes page hides its OK button, so dismissing starts from a press at a fixed spot
  // inside the window.
  form.MouseDown({}, form.Left + 150, form.Top + 355);
  EXPECT_EQ(yesNo.Prompt, "是否解雇佣兵-TenBytes10?");
  // Any stored question is used up by its answer here: after the refusal the press is repeated to
  // ask anew.
  yesNo.IntAnswer(2, yesNo.IntKey);
  EXPECT_TRUE(sent.empty());
  form.MouseDown({}, form.Left + 150, form.Top + 355);
  yesNo.IntAnswer(1, yesNo.IntKey);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"97 05 03"});
}

TEST_F(MercenaryFormTest, TheChooserMarksTheRolesModeAndSendsEveryChoice) {
  GiveMercenary(1, "m", 5);
  role.FMercenaryIndex = 1;
  // In a battle the chooser opens directly.
  ASSERT_TRUE(Trf_MercenaryForm::OpenCurrentMercenary(true));
  Trf_ListForm& chooser = *PetsView().MercenaryListForm();
  EXPECT_TRUE(chooser.Visible);
  EXPECT_EQ(chooser.CurrentMode, 5);
  EXPECT_EQ(chooser.Texts.size(), 8u);
  EXPECT_EQ(chooser.Texts[5], "保护雇主型");
  // Entry 5 (second column, second row); the current mode is sent again.
  const int32_t x = chooser.Left + 135, y = chooser.Top + 43 + 21 + 5;
  EXPECT_EQ(chooser.EntryAt(x, y), 5);
  // On the same row, but left of the entries, a point belongs to none of them.
  EXPECT_EQ(chooser.EntryAt(chooser.Left + 5, y), -1);
  chooser.MouseDown({}, x, y);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"97 06 05"});
  // The press goes on to the close button: the chooser goes a quarter
  // second later, when the button's pressed look ends.
  chooser.Draw(handler);
  Tick();
  EXPECT_TRUE(chooser.Visible);
  // One millisecond past the quarter second, so the pressed look has surely ended at the next
  // draw.
  qm_NowTime += 251;
  chooser.Draw(handler);
  Tick();
  EXPECT_FALSE(chooser.Visible);
  // The mark follows the role when shown again, not the click.
  role.FMercenaries[0].Mode = 2;
  chooser.ShowList(0);
  EXPECT_EQ(chooser.CurrentMode, 2);
}

TEST_F(MercenaryFormTest, NoMercenaryFollowingRefusesTheAttributes) {
  EXPECT_FALSE(Trf_MercenaryForm::OpenCurrentMercenary(false));
  EXPECT_EQ(Notes().back(), "目前无佣兵跟随,无法使用此指令");
  Trf_MercenaryForm& form = PetsView().EnsureMercenaryForm();
  form.ShowKind(Trf_MercenaryForm::kClaim);  // an empty list shows nothing
  EXPECT_FALSE(form.Visible);
}

TEST_F(MercenaryFormTest, LotsFallInFourGroupsOfStyles) {
  struct Case {
    int lot, group, firstStyle;
  };
  // Most lots stand in pairs on either side of a border, such as 18 and 19 or 196 and 197. The
  // groups are not single runs: lot 24 falls back into group 1 after 19 to 23 were group 2. Lots 0
  // and 385 lie outside and give group 0, whose first style is 1, the same as for group 1.
  const Case cases[] = {{1, 1, 1},     {18, 1, 1},    {19, 2, 7},    {23, 2, 7},   {24, 1, 1},  {184, 2, 7},
                        {185, 3, 12},  {196, 3, 12},  {197, 4, 17},  {272, 4, 17}, {273, 1, 1}, {318, 2, 7},
                        {374, 3, 12},  {384, 4, 17},  {0, 0, 1},     {385, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lot);
    EXPECT_EQ(HouseLotGroup(c.lot), c.group);
    EXPECT_EQ(HouseGroupFirstStyle(c.group), c.firstStyle);
  }
  // The first and last style of each group, 20 styles in all.
  for (int style : {1, 6}) EXPECT_EQ(HouseStyleGroup(style), 1);
  for (int style : {7, 11}) EXPECT_EQ(HouseStyleGroup(style), 2);
  for (int style : {12, 16}) EXPECT_EQ(HouseStyleGroup(style), 3);
  for (int style : {17, 20}) EXPECT_EQ(HouseStyleGroup(style), 4);
  // The pictures are 170 by 113 pixels, seven to a row, with styles counted from 1. Style 20 has
  // index 19, which is row 2, column 5: left 5 * 170 = 850 and top 2 * 113 = 226.
  EXPECT_EQ(Corners(HouseStyleRect(7)), (std::vector<int32_t>{1020, 0, 1190, 113}));
  EXPECT_EQ(Corners(HouseStyleRect(8)), (std::vector<int32_t>{0, 113, 170, 226}));
  EXPECT_EQ(Corners(HouseStyleRect(15)), (std::vector<int32_t>{0, 226, 170, 339}));
  EXPECT_EQ(Corners(HouseStyleRect(20)), (std::vector<int32_t>{850, 226, 1020, 339}));
}

TEST_F(MercenaryFormTest, AHousePageStaysInItsLotsGroupAndBuysWithTheDownPayment) {
  Trf_MercenaryForm::OpenHousePurchase(20, 5, 0x0102);  // group B
  Trf_MercenaryForm& form = *PetsView().MercenaryForm();
  EXPECT_EQ(form.CurrentIndex, 7);
  // The page text counts over all 20 styles, although paging is held to the group's 7 to 11.
  EXPECT_EQ(form.PageText(), "7/20");
  for (int i = 0; i < 3; ++i) form.PrevClick();
  EXPECT_EQ(form.CurrentIndex, 7);
  // Four clicks would reach style 11; the rest must change nothing.
  for (int i = 0; i < 9; ++i) form.NextClick();
  EXPECT_EQ(form.CurrentIndex, 11);
  EXPECT_EQ(Corners(form.HouseRect), Corners(HouseStyleRect(11)));
  // Style 11 costs 3,600,000 down.
  role.FMoney = 3599999;
  // One coin short is refused, while exactly the down payment is enough.
  form.OkClick();
  EXPECT_EQ(Notes().back(), "你的金钱不足, 购买失败");
  EXPECT_TRUE(sent.empty());
  role.FMoney = 3600000;
  form.OkClick();
  // After 9E 02 comes 0x0102 with its low byte first, then the 5 and the style, 0B for 11.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9E 02 02 01 05 0B"});
}

TEST_F(MercenaryFormTest, ALotInNoGroupShowsEveryStyleButBuysNone) {
  // Plenty of money, so that the style check and not the price is what refuses the purchase.
  role.FMoney = 100000000;
  Trf_MercenaryForm::OpenHousePurchase(400, 1, 1);
  Trf_MercenaryForm& form = *PetsView().MercenaryForm();
  for (int i = 0; i < 30; ++i) form.NextClick();
  EXPECT_EQ(form.CurrentIndex, 20);
  EXPECT_FALSE(form.NextButton->Enabled);
  form.OkClick();
  EXPECT_EQ(Notes().back(), "此房屋款式不能在此空地建造 请注意家的种类及家的方向");
  EXPECT_TRUE(sent.empty());
}

// What a page draws besides its values: the four title characters in the
// large font by mode, "说明" with the shown kind's background (the house
// page its style's description), and a figure stepping a frame every 150 ms.
TEST_F(MercenaryFormTest, EachPageDrawsItsTitleAndDescriptionAndTheFigureSteps) {
  ASSERT_TRUE(Trf_MercenaryForm::OpenHireList());
  Trf_MercenaryForm& form = *PetsView().MercenaryForm();
  // Draws the window once and turns each text into "font x,y text", with the position taken from
  // the window's corner so that it does not depend on where the window stands.
  const auto drawnTexts = [&] {
    canvas.calls.clear();
    form.Draw(handler);
    std::vector<std::string> out;
    for (const widget_test::Call& c : canvas.Of("text"))
      out.push_back(std::to_string(c.kind) + " " + std::to_string(c.x - form.Left) + "," +
                    std::to_string(c.y - form.Top) + " " + c.text);
    return out;
  };
  // A match needs the font, place and whole text to agree. Other texts on the page are ignored.
  const auto holds = [](const std::vector<std::string>& texts, const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
  };
  struct Case {
    uint8_t mode;
    std::vector<std::string> expected;
  };
  // The claim title has only three characters and leaves the third place, at 336, empty. The house
  // page's description starts at 100, level with its heading, where the hire page's starts at 120.
  const Case cases[] = {
      {Trf_MercenaryForm::kHire,
       {"2 136,20 雇", "2 236,20 用", "2 336,20 佣", "2 436,20 兵", "0 220,100 说明",
        "0 260,120 初入江湖的年轻武士,身"}},
      {Trf_MercenaryForm::kClaim, {"2 136,20 领", "2 236,20 取", "2 436,20 兵", "0 220,100 说明"}},
      {Trf_MercenaryForm::kHouse, {"2 136,20 购", "2 236,20 买", "2 336,20 房", "2 436,20 屋", "0 260,100 说明"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Only the mode is switched, so the records from the hire list stay loaded for every page.
    form.DisplayMode = c.mode;
    const std::vector<std::string> texts = drawnTexts();
    for (const std::string& t : c.expected) EXPECT_TRUE(holds(texts, t)) << t;
  }
  form.DisplayMode = Trf_MercenaryForm::kHire;
  form.FigureFrame = 0;
  // The step time is set to the present clock, so the first wait below is measured from a known
  // start.
  form.FigureStepAt = qm_NowTime;
  // Each wait is added to the clock. At 100 ms the frame stays 0; 151 ms more makes 251 since the
  // last step, and the frame moves to 1. After frame 6 it returns to 0, seven frames in all.
  const struct {
    uint32_t after;
    uint8_t frame;
  } steps[] = {{100, 0}, {151, 1}, {151, 2}, {151, 3}, {151, 4}, {151, 5}, {151, 6}, {151, 0}};
  for (const auto& step : steps) {
    qm_NowTime += step.after;
    form.Draw(handler);
    EXPECT_EQ(form.FigureFrame, step.frame) << qm_NowTime;
  }
}

TEST_F(MercenaryFormTest, LongTextsAreCutWithoutSplittingACharacter) {
  struct Case {
    std::string text;
    size_t width;
    std::vector<std::string> lines;
  };
  // A line closes once it holds more bytes than the width, so a width of 5 gives lines of six. A
  // text of exactly five bytes stays whole. In the last case the sixth byte only begins a
  // character, so the line takes its seventh byte too, and no empty line follows.
  const Case cases[] = {
      {"abc", 5, {"abc"}},
      {"abcde", 5, {"abcde"}},
      // The sixth byte ends the first line.
      {"abcdefgh", 5, {"abcdef", "gh"}},
      // A two-byte character whose last byte lies past the width closes the line.
      {"abcd\xB0\xA1xyz", 5, {"abcd\xB0\xA1", "xyz"}},
      {"abcde\xB0\xA1", 5, {"abcde\xB0\xA1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CutTextLines(c.text, c.width), c.lines);
  }
}

}  // namespace mercenaryform_test
