// The attribute sheet: the pages the arrows visit, the sect rule colours,
// the state lines of page 9, the advanced and third-tier life-skill pages
// and the body map the role's states choose.
#include "features/items/qm_infoform.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/widgets/drel_scrollbar.h"
#include "graphics/widgets/widget_fixture.h"
#include "world/qm_role.h"

namespace infoform_test {

// These tests change fields of one role, call Refresh or step through the pages, and read back the
// sheet's captions, page number and widget visibility. The sheet reaches the role through a global
// pointer, so assigning a fresh Tqm_Role to the member resets it in place. Refresh has to follow a
// change of the role before labels and arrows are read. The rule, percentage and body map checks
// call static functions and need no refresh.
class InfoFormTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    globals.Set(qm_Role1, &role);
    sheet = std::make_unique<Tqm_InfoForm>();
    sheet->SetVisible(true);
  }
  // The hover pointer is cleared before the sheet is destroyed, so that it cannot be left pointing
  // at one of its widgets.
  void TearDown() override {
    handler.Hover = nullptr;
    sheet.reset();
    WidgetTest::TearDown();
  }
  // Fills the first n entries with kinds 1 to 11 in a cycle, so entry 11 is kind 1 again. Later
  // entries are not cleared; a test that wants fewer skills has to reset the role first.
  void UseAdvanced(int n) {
    for (int i = 0; i < n; ++i) {
      role.FAdvancedSkills[static_cast<size_t>(i)].Kind = static_cast<uint8_t>(i % 11 + 1);
      role.FAdvancedSkills[static_cast<size_t>(i)].Points = 1;
    }
  }
  // The pages visited by pressing the right arrow until it hides, then the
  // left arrow until it hides.
  std::vector<int> Walk() {
    std::vector<int> pages{sheet->Page};
    // The arrows' visibility is the only stop, so an arrow that failed to hide at an end would
    // loop forever. The turning page is recorded once, since the way back adds a page only after
    // its first step.
    while (sheet->RightArrow->Visible) {
      sheet->NextPage();
      pages.push_back(sheet->Page);
    }
    while (sheet->LeftArrow->Visible) {
      sheet->PrevPage();
      pages.push_back(sheet->Page);
    }
    return pages;
  }
  std::vector<std::string> StateLines() const {
    std::vector<std::string> out;
    for (const Tqm_FixedLabel* l : sheet->StateLines) out.push_back(l->Caption);
    return out;
  }

  Tqm_Role role;
  std::unique_ptr<Tqm_InfoForm> sheet;
};

// Page 6 needs at least one advanced skill, page 7 more than eleven, and page 10 a third-tier
// skill with a level. Missing pages are stepped over in both directions, for example from 5
// straight to 8.
TEST_F(InfoFormTest, TheArrowsVisitThePagesTheRoleHas) {
  struct Case {
    int advanced;
    bool thirdTier;
    std::vector<int> pages;
  };
  const Case cases[] = {
      {0, false, {0, 1, 2, 3, 4, 5, 8, 9, 8, 5, 4, 3, 2, 1, 0}},
      {11, false, {0, 1, 2, 3, 4, 5, 6, 8, 9, 8, 6, 5, 4, 3, 2, 1, 0}},
      {12, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {1, true, {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 9, 8, 6, 5, 4, 3, 2, 1, 0}},
  };
  for (const Case& c : cases) {
    role = Tqm_Role();
    UseAdvanced(c.advanced);
    if (c.thirdTier) role.FWorkSkills2[3].Level = 2;
    // Page is put back to 0 by hand because the walk starts from wherever the sheet stands; the
    // Refresh below then sets the arrows for the new role.
    sheet->Page = 0;
    sheet->SetVisible(true);
    sheet->Refresh();
    EXPECT_FALSE(sheet->LeftArrow->Visible);
    EXPECT_TRUE(sheet->RightArrow->Visible);
    EXPECT_EQ(Walk(), c.pages) << c.advanced << " advanced, third tier " << c.thirdTier;
  }
}

TEST_F(InfoFormTest, OnlyTheShownPagesLabelsAreVisible) {
  // Twelve advanced skills and one third-tier level make all the optional pages exist.
  UseAdvanced(12);
  role.FWorkSkills2[0].Level = 1;
  sheet->Refresh();
  for (int page : {6, 7, 9, 10}) {
    sheet->Page = page;
    sheet->ShowPage();
    for (int p = 0; p < Tqm_InfoForm::kPages; ++p)
      for (const Tqm_GrBasic* w : sheet->PageGroups[static_cast<size_t>(p)]) EXPECT_EQ(w->Visible, p == page) << p;
  }
  // A page number above the highest one the arrows reach must still show the third-tier names.
  sheet->Page = 11;
  sheet->ShowPage();
  EXPECT_TRUE(sheet->ThirdTierNames[0]->Visible);
}

// Page 4 shows its scroll bar (420,166, 25 x 170, five entries) with its
// arrows and thumb; the arrows' way to the other pages hides them.
TEST_F(InfoFormTest, PageFourShowsItsScrollBar) {
  sheet->Refresh();
  // Stops the test on null, because the next line dereferences the pointer.
  ASSERT_NE(sheet->ResistBar, nullptr);
  const TDrel_ScrollBar& bar = *sheet->ResistBar;
  EXPECT_EQ(bar.Left, 420);
  EXPECT_EQ(bar.Top, 166);
  EXPECT_EQ(bar.Width, 25);
  EXPECT_EQ(bar.Height, 170);
  EXPECT_EQ(bar.Count, 5);
  EXPECT_EQ(bar.Position, 0);
  const auto shown = [&bar] {
    return bar.Visible && bar.UpButton->Visible && bar.DownButton->Visible && bar.Thumb->Visible;
  };
  // Not simply the opposite of shown: a bar with only some of its four parts visible fails both,
  // so stray arrows or a stray thumb are caught.
  const auto hidden = [&bar] {
    return !bar.Visible && !bar.UpButton->Visible && !bar.DownButton->Visible && !bar.Thumb->Visible;
  };
  EXPECT_TRUE(hidden());
  for (int page = 1; page <= 5; ++page) {
    sheet->NextPage();
    ASSERT_EQ(sheet->Page, page);
    EXPECT_EQ(shown(), page == 4) << page;
    EXPECT_EQ(hidden(), page != 4) << page;
  }
  // Coming back from page 5 must show the bar as well, not only arriving from page 3.
  sheet->PrevPage();
  EXPECT_TRUE(shown());
}

// Refresh does not move the reader off a page that has lost its content. Only the next press
// corrects it, and NextPage then goes down from 10 to 9, the last page left.
TEST_F(InfoFormTest, ASheetLeftOnPageTenStaysThereUntilTheNextPress) {
  role.FWorkSkills2[0].Level = 1;
  sheet->Refresh();
  sheet->Page = 10;
  role.FWorkSkills2[0].Level = 0;
  sheet->Refresh();
  EXPECT_EQ(sheet->Page, 10);
  sheet->NextPage();
  EXPECT_EQ(sheet->Page, 9);
  EXPECT_FALSE(sheet->RightArrow->Visible);
}

// Most rules are tested on both sides of their limit, as the comparisons differ: sect 10 breaks
// kind 1 from 2000 up, but sect 25 only above 2000. Sect 19 breaks kind 4 just below 0, sect 11 at
// -100 and lower.
TEST_F(InfoFormTest, SectRulesColourTheirValues) {
  struct Case {
    int32_t sect, kind, value;
    bool breaks;
  };
  const Case cases[] = {
      {10, 1, 2000, true},  {10, 1, 1999, false}, {25, 1, 2000, false}, {25, 1, 2001, true},
      {19, 1, 3001, true},  {19, 1, 3000, false}, {11, 1, 99999, false}, {10, 3, 3, true},
      {10, 3, 2, false},    {15, 3, 2, true},      {19, 3, 1, false},    {23, 3, 11, true},
      {23, 3, 10, false},   {25, 3, 4, true},      {19, 4, -1, true},    {19, 4, 0, false},
      {11, 4, -99, false},  {11, 4, -100, true},   {12, 4, -300, true},  {12, 4, -299, false},
      {13, 4, -30000, false}, {10, 2, 1, false},
  };
  for (const Case& c : cases) {
    role = Tqm_Role();
    // Kinds 1, 3 and 4 each read one role field. Kind 2 sets none here and is expected not to
    // break.
    if (c.kind == 1) role.FShaQi = c.value;
    if (c.kind == 3) role.FPkValue = static_cast<uint8_t>(c.value);
    if (c.kind == 4) role.FGoodEvil = static_cast<int16_t>(c.value);
    EXPECT_EQ(Tqm_InfoForm::BreaksSchoolRule(role, c.sect, c.kind), c.breaks)
        << "sect " << c.sect << " kind " << c.kind << " value " << c.value;
  }
  EXPECT_EQ(Tqm_InfoForm::SectSkillName(19), "慈悲");
  EXPECT_EQ(Tqm_InfoForm::SectSkillName(20), "");
}

TEST_F(InfoFormTest, StateLines) {
  sheet->Refresh();
  // With no state at all the first line says so and the others are empty.
  EXPECT_EQ(StateLines(), (std::vector<std::string>{"无", "", "", ""}));
  role.FStatus[1] = 1;
  role.FStatus[13] = 7;
  role.FStatus[14] = 2;
  sheet->Refresh();
  // The order is not numeric: state 14 comes before 13. For these two the status value is part of
  // the text, here 2 and 7.
  EXPECT_EQ(sheet->StateList, (std::vector<int32_t>{1, 14, 13}));
  EXPECT_EQ(StateLines(), (std::vector<std::string>{"醉", "中了物品毒 2 单", "中毒程度 7", ""}));
  sheet->CommonPoisonGuard = "抗一般毒";
  sheet->ItemPoisonGuard = "抗3等级物品毒";
  role.FStatus[2] = 1;
  sheet->Refresh();
  // The guards are appended as 101 and 102. The list keeps all six entries, but there are four
  // labels, so the guards do not reach the screen.
  EXPECT_EQ(sheet->StateList, (std::vector<int32_t>{1, 2, 14, 13, 101, 102}));
  EXPECT_EQ(StateLines(), (std::vector<std::string>{"醉", "内伤", "中了物品毒 2 单", "中毒程度 7"}));
  // A role with a third-tier skill still sees its states on page 9.
  role.FWorkSkills2[5].Level = 3;
  role.FWorkSkills2[5].Exp = 1234;
  sheet->Refresh();
  EXPECT_EQ(sheet->LastPage, 10);
  EXPECT_EQ(StateLines()[0], "醉");
  EXPECT_EQ(sheet->ThirdTierNames[5]->Caption, "采矿");
  EXPECT_EQ(sheet->ThirdTierLevels[5]->Caption, "3");
  EXPECT_EQ(sheet->ThirdTierProfs[5]->Caption, "1234");
  // An entry without a level leaves its row blank.
  EXPECT_EQ(sheet->ThirdTierNames[4]->Caption, "");
}

TEST_F(InfoFormTest, AdvancedLifeSkillRows) {
  AdvancedSkillRec& plain = role.FAdvancedSkills[0];
  // Entry i fills row i + 1. At 1 point an experience of 125 gives 50 %, as 125 * 100 / 250.
  plain.Kind = 1, plain.Points = 1, plain.Exp = 125;
  AdvancedSkillRec& moon = role.FAdvancedSkills[1];
  // Group 2 puts (月) before the name and group 3 (星). With 0 points the name stays, but level and
  // percentage are blank.
  moon.Group = 2, moon.Kind = 3, moon.Points = 0, moon.Exp = 0;
  AdvancedSkillRec& big = role.FAdvancedSkills[2];
  big.Group = 3, big.Kind = 11, big.Points = 100, big.Exp = 4000000000u;
  sheet->Refresh();
  EXPECT_EQ(sheet->AdvancedPages, 1);
  EXPECT_EQ(sheet->AdvancedNames1[1]->Caption, "伐木");
  EXPECT_EQ(sheet->AdvancedLevels1[1]->Caption, "1");
  EXPECT_EQ(sheet->AdvancedProfs1[1]->Caption, "50 %");
  EXPECT_EQ(sheet->AdvancedNames1[2]->Caption, "(月)织布");
  EXPECT_EQ(sheet->AdvancedLevels1[2]->Caption, "");
  EXPECT_EQ(sheet->AdvancedProfs1[2]->Caption, "");
  EXPECT_EQ(sheet->AdvancedNames1[3]->Caption, "(星)厨师");
  EXPECT_EQ(sheet->AdvancedProfs1[3]->Caption, "3698224 %");  // 4e11 div 108160: past 32 bits
  // At 0 points the divisor is 160: 429496729500 / 160 is 2684354559.375, cut to a whole number.
  // The product does not fit in 32 bits.
  EXPECT_EQ(Tqm_InfoForm::AdvancedPercent(0, 0xFFFFFFFFu), 2684354559u);
}

// The first page takes entries 0 to 10, the second starts at entry 11 in row 1. Entry 15 is
// therefore row 5 (160 * 100 / 250 = 64), and row 6 stays blank.
TEST_F(InfoFormTest, TwelveAdvancedSkillsFillTheSecondPage) {
  UseAdvanced(16);
  role.FAdvancedSkills[15].Exp = 160;
  sheet->Refresh();
  EXPECT_EQ(sheet->AdvancedPages, 2);
  EXPECT_EQ(sheet->AdvancedNames2[1]->Caption, "伐木");  // entry 11
  EXPECT_EQ(sheet->AdvancedProfs2[5]->Caption, "64 %");
  EXPECT_EQ(sheet->AdvancedNames2[6]->Caption, "");
}

// A state that chooses a map wins over gelding: states 27 and 3 give the same kind of map with
// gelded set. States 1, 9 and 10 choose none, so the plain body remains.
TEST_F(InfoFormTest, BodyMapByStates) {
  struct Case {
    std::vector<int> words;
    uint8_t gelded;
    Tqm_InfoForm::BodyMap map;
  };
  using M = Tqm_InfoForm::BodyMap;
  const Case cases[] = {
      {{}, 0, M::Plain},          {{}, 1, M::Castrated},     {{2}, 0, M::GroupA},
      {{8, 5}, 0, M::GroupB},     {{27}, 1, M::GroupB},      {{3}, 1, M::GroupA},
      {{1, 9, 10}, 0, M::Plain},
  };
  for (const Case& c : cases) {
    role = Tqm_Role();
    role.FGelded = c.gelded;
    for (int w : c.words) role.FStatus[static_cast<size_t>(w)] = 1;
    EXPECT_EQ(Tqm_InfoForm::ChooseBodyMap(role), c.map) << c.words.size() << " words, gelded " << int(c.gelded);
  }
}

}  // namespace infoform_test
