// The practice choice of an advanced craft: the rows the role's series give,
// their drawing under the mouse, and what a chosen row opens or refuses.
#include <gtest/gtest.h>

#include "features/crafting/mib_comchooseform2.h"
#include "features/crafting/mib_compos.h"
#include "features/org/org_fixture.h"
#include "features/skills/b_practiceskillform.h"
#include "support/views/crafting_view.h"
#include "support/views/skills_view.h"

namespace practiceskillform_test {

// Checks the window that offers an advanced craft's practice by series. The role's FAdvancedSkills
// entries, each a series, a craft kind and points, decide which of three fixed rows get a label. A
// press on a labelled row either opens the recipe window and frees the choice, or leaves the
// choice open with a notice when the skill is full. OpenPracticeSkillForm creates the window and
// ShowPracticeSkillForm makes it modal, so tests that draw or press call both in that order.
class PracticeFormTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    // Gives the picture name a known number, which the window must then report as its Picture.
    canvas.names["add006"] = 6;
  }
  void TearDown() override {
    // A test may stop with either window open, so both are freed before the base fixture is taken
    // down.
    FreePracticeSkillForm();
    CraftingView().FreeRecipeWindow();
    OrgTest::TearDown();
  }
  void Skills(std::initializer_list<AdvancedSkillRec> skills) {
    // Replaces the role's skills instead of adding to them, so entries of an earlier case can't
    // give extra rows.
    role.FAdvancedSkills = {};
    size_t i = 0;
    for (const AdvancedSkillRec& s : skills) role.FAdvancedSkills[i++] = s;
  }
};

TEST_F(PracticeFormTest, RowsAreTheSeriesTheRoleHas) {
  struct Case {
    const char* what;
    uint8_t kind;
    std::vector<AdvancedSkillRec> skills;
    std::array<const char*, 3> labels;
  };
  // Row g belongs to series g + 1: sun, moon, star. In the second case the moon entry is of kind
  // 8, not 7, so the middle row stays empty. Points of 0 give no row, and kind 5 gives none even
  // with 50 points.
  const Case cases[] = {
      {"moon weaving only", 3, {{2, 3, 40}}, {"", "练习月系进阶织布", ""}},
      {"sun and star smithing", 7, {{1, 7, 5}, {3, 7, 100}, {2, 8, 9}}, {"练习日系进阶打铁", "", "练习星系进阶打铁"}},
      {"a series without points", 8, {{1, 8, 0}, {2, 8, 1}}, {"", "练习月系进阶铸剑", ""}},
      {"a kind without practice", 5, {{1, 5, 50}}, {"", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    role.FAdvancedSkills = {};
    for (size_t i = 0; i < c.skills.size(); ++i) role.FAdvancedSkills[i] = c.skills[i];
    TB_PracticeSKillForm window(c.kind);
    EXPECT_EQ(window.Picture, 6);
    for (size_t g = 0; g < 3; ++g) {
      const TB_PracticeSKillForm::Row& row = window.Rows[g];
      EXPECT_EQ(row.Label, c.labels[g]) << g;
      const bool empty = row.Label.empty();
      // A row without a label keeps an all-zero rectangle. The others hold the place of their
      // series and don't move up: the star row is at 150 + 60 = 210 even when the moon row is
      // missing.
      EXPECT_EQ(row.Left, empty ? 0 : 305);
      EXPECT_EQ(row.Top, empty ? 0 : 150 + 30 * static_cast<int32_t>(g));
      EXPECT_EQ(row.Width, empty ? 0 : 16 * 16 + 8);  // eight characters, sixteen bytes
      EXPECT_EQ(row.Height, empty ? 0 : 20);
    }
  }
}

TEST_F(PracticeFormTest, TheRowUnderTheMouseLosesItsShadow) {
  Skills({{1, 2, 10}, {3, 2, 10}});
  OpenPracticeSkillForm(2);
  ShowPracticeSkillForm();
  ASSERT_NE(SkillsView().PracticeSkillForm(), nullptr);
  // The third row covers 305 to 569 across and 210 to 230 down, so (310, 215) lies in it.
  handler.MouseX = 310;
  handler.MouseY = 215;  // on the third row
  Frame();
  std::vector<std::pair<std::string, int32_t>> texts;
  // The back colour tells the rows apart: 0xFFFF under the mouse, 0 elsewhere. The moon series has
  // no entry, so nothing is drawn for it.
  for (const auto& t : canvas.Of("text")) texts.emplace_back(t.text, t.backColor);
  EXPECT_EQ(texts, (std::vector<std::pair<std::string, int32_t>>{
                       {"请选择欲练习之技能", 0}, {"练习日系进阶工匠", 0}, {"练习星系进阶工匠", 0xFFFF}}));
  const auto title = canvas.Of("text")[0];
  EXPECT_EQ(title.x, 297);
  EXPECT_EQ(title.y, 120);
  EXPECT_EQ(title.textColor, 0x0015);
  EXPECT_EQ(canvas.Of("text")[1].textColor, 0x001F);
}

TEST_F(PracticeFormTest, AChosenRowOpensItsRecipesOrRefusesAFullSkill) {
  SkillsView skillsView;
  struct Case {
    const char* what;
    uint16_t points;
    const char* note;
    uint16_t recipeItem;  // 0: no recipe window
  };
  // The limit is exactly 100: 99 points still open the recipes. A full skill keeps its row and is
  // refused only when pressed.
  const Case cases[] = {
      {"moon tailoring at 99", 99, "", 61382},
      {"moon tailoring at 100", 100, "技能等级已是最高级，无需再练习", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log->Notices.clear();
    Skills({{2, 4, c.points}});
    OpenPracticeSkillForm(4);
    ShowPracticeSkillForm();
    ASSERT_NE(skillsView.PracticeSkillForm(), nullptr);
    EXPECT_TRUE(handler.Modal);
    // One pixel inside the second row's corner at (305, 180).
    skillsView.PracticeSkillForm()->MouseDown({}, 306, 181);  // the second row
    EXPECT_EQ(Notes().empty() ? "" : Notes().back(), c.note);
    if (c.recipeItem == 0) {
      EXPECT_NE(skillsView.PracticeSkillForm(), nullptr);
      EXPECT_EQ(CraftingView().RecipeWindow(), nullptr);
      // The refusal leaves the window open, and a later open call would keep it as it is, so it
      // has to be freed here.
      FreePracticeSkillForm();
      continue;
    }
    EXPECT_EQ(skillsView.PracticeSkillForm(), nullptr);
    EXPECT_FALSE(handler.Modal);
    ASSERT_NE(CraftingView().RecipeWindow(), nullptr);
    EXPECT_EQ(CraftingView().RecipeWindow()->OpenItem, c.recipeItem);
    // The recipe window must also be in the handler's restore list, not merely exist.
    EXPECT_GE(handler.RestoreList.IndexOf(CraftingView().RecipeWindow()), 0);
    CraftingView().FreeRecipeWindow();
  }
}

// The command panel's practice commands of the five advanced crafts: each
// opens the choice of its own craft, shown and modal.
TEST_F(PracticeFormTest, EachCraftsPracticeCommandOpensTheChoiceOfItsCraft) {
  struct Case {
    int32_t command;
    uint8_t kind;
    const char* label;  // of the sun series' row
  };
  const Case cases[] = {{3016, 2, "练习日系进阶工匠"},
                        {3017, 3, "练习日系进阶织布"},
                        {3018, 4, "练习日系进阶裁缝"},
                        {3019, 7, "练习日系进阶打铁"},
                        {3020, 8, "练习日系进阶铸剑"}};
  // Sun series points in all five crafts, so the first row is labelled whichever craft the command
  // picks, and a wrong kind shows in the label.
  Skills({{1, 2, 10}, {1, 3, 10}, {1, 4, 10}, {1, 7, 10}, {1, 8, 10}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    qm_NowTime += 1001;  // a throttle window of its own
    commands.RunCommand(c.command);
    TB_PracticeSKillForm* window = SkillsView().PracticeSkillForm();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Kind, c.kind);
    EXPECT_EQ(window->Rows[0].Label, c.label);
    EXPECT_TRUE(window->Visible);
    EXPECT_TRUE(handler.Modal);
    EXPECT_GE(handler.ZOrder.IndexOf(window), 0);
    // Closing also ends the modal state; a window left open would keep its kind and fail the next
    // command's check.
    window->CloseButton->OnMouseDown();
    EXPECT_EQ(SkillsView().PracticeSkillForm(), nullptr);
    EXPECT_FALSE(handler.Modal);
  }
}

TEST_F(PracticeFormTest, AnOpenWindowKeepsItsKindAndItsCloseButtonFreesIt) {
  SkillsView skillsView;
  Skills({{1, 2, 10}, {1, 3, 10}});
  OpenPracticeSkillForm(2);
  TB_PracticeSKillForm* first = skillsView.PracticeSkillForm();
  // The role could practise kind 3 as well, so the unchanged pointer and kind show that a second
  // open call leaves the existing window alone.
  OpenPracticeSkillForm(3);
  EXPECT_EQ(skillsView.PracticeSkillForm(), first);
  EXPECT_EQ(skillsView.PracticeSkillForm()->Kind, 2);
  EXPECT_GE(handler.ZOrder.IndexOf(first), 0);
  // A press beside the rows does nothing.
  skillsView.PracticeSkillForm()->MouseDown({}, 260, 110);
  EXPECT_EQ(skillsView.PracticeSkillForm(), first);
  ASSERT_TRUE(skillsView.PracticeSkillForm()->CloseButton->OnMouseDown);
  EXPECT_EQ(skillsView.PracticeSkillForm()->CloseButton->Left, 217);
  skillsView.PracticeSkillForm()->CloseButton->OnMouseDown();
  EXPECT_EQ(skillsView.PracticeSkillForm(), nullptr);
  // The closed window must be gone from the handler's order too; a negative index means not found.
  EXPECT_LT(handler.ZOrder.IndexOf(first), 0);
}

}  // namespace practiceskillform_test
