// The values the attribute sheets write: the pages of the attribute sheet,
// the relations with their sect and organisation look-ups, the pregnancy
// states, the pet bonus, and the merchant's four-page sheet.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/qm_fieldreader.h"
#include "features/items/qm_infoform.h"
#include "features/items/qm_infoform2.h"
#include "graphics/widgets/widget_fixture.h"
#include "handlers/handlers.h"
#include "platform/clock.h"
#include "shell/qm_stagectrl.h"
#include "support/players.h"
#include "support/views/items_view.h"
#include "ui/qm_noteform.h"
#include "world/qm_factionmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
#include "world/qm_rolebonds.h"

namespace infoform_values_test {

// These tests fill a role and the player, sect and organisation tables, refresh one of the two
// sheets and compare the captions and colours it wrote. The id 7 ties the tables together as the
// own character. Refresh writes into existing labels and leaves some untouched when a look-up
// fails, so within a test the order of the refreshes matters. The attribute sheet is placed in the
// items view, and its guard texts are used by the merchant's sheet and by the poison message
// handler too.
class SheetValuesTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    globals.Set(qm_Role1, &role);
    globals.Set(ManManager, &men);
    globals.Set(qm_PlayerManager, &players);
    globals.Set(FactionManager, &sects);
    globals.Set(qm_OrgManager, &orgs);
    globals.Keep(RoleBonds);
    // The id 7 has to match the player added below, the post holder and the organisation member,
    // or the name and rank look-ups would find nobody.
    men.CreateOwnMan(7, 100, 200);
    test_support::AddPlayers(players, {Tqm_Player(7, "李逍遥")});
    // The view takes ownership and the fixture keeps a plain pointer, so TearDown resets only the
    // merchant's sheet.
    sheet = &ItemsView().PlaceAttributeSheet(std::make_unique<Tqm_InfoForm>());
    merchant = std::make_unique<Tqm_InfoForm2>();
  }
  void TearDown() override {
    handler.Hover = nullptr;
    merchant.reset();
    WidgetTest::TearDown();
  }
  // Builds the date number that the role's pregnancy fields hold, from local time to the minute.
  static double At(int y, int mo, int d, int h, int mi) {
    platform::LocalDateTime t;
    t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi;
    return platform::ToDateTime(t);
  }

  Tqm_Role role;
  Tqm_ManManager men;
  Tqm_PlayerManager players;
  Tqm_FactionManager sects;
  Tqm_OrgManager orgs;
  Tqm_InfoForm* sheet = nullptr;
  std::unique_ptr<Tqm_InfoForm2> merchant;
};

TEST_F(SheetValuesTest, EveryPageShowsTheRolesValues) {
  role.FSex = 2;
  role.FBirthMonth = 3, role.FBirthDay = 14;
  role.FEssence = 80, role.FMaxEssence = 120;
  // A negative current value must keep its sign in the pair and show as -5/900.
  role.FQi = -5, role.FMaxQi = 900;
  role.FSpirit = 7, role.FMaxSpirit = 9;
  role.FForce = 300, role.FMaxForce = 400;
  role.FLearnPoints = 12, role.FShaQi = -40, role.FSatiety = 88, role.FWater = 77;
  role.FWeaponStrength = 15, role.FArmourStrength = 16;
  // 4000000000 is above 2147483647, the largest signed 32-bit number, so a signed conversion would
  // show a negative amount. The 3000000000 of FWorldExp checks the same.
  role.FMoney = 4000000000u, role.FArmStrength = 21, role.FCourage = 22, role.FComprehension = 23;
  role.FFortune = 24, role.FComposure = 25, role.FAlertness = 26, role.FConstitution = 27, role.FFame = 99;
  role.FPkValue = 4, role.FWorldExp = 3000000000u, role.FGoodEvil = -120;
  // A bond name made only of blanks counts as none, so PartnerValues[2] reads 无 rather than
  // looking empty.
  role.FAttr82 = 5, role.FAttr84 = 6, RoleBonds.BondName = " \t", role.FGelded = 1, role.FPlayCoins = 33;
  // Work rows are counted from 1: entry 0 fills row 1 and entry 10 fills row 11. An experience of
  // -1 is shown as it is.
  role.FWorkSkills[0] = {9, 900};
  role.FWorkSkills[10] = {2, -1};
  // Basic skill rows are counted from 0. Entries 0 to 10 fill the first list, and entries 11 to 14
  // become rows 0 to 3 of the second.
  role.FSecondSkills[0] = {40, 4000};
  role.FSecondSkills[10] = {41, 4100};
  role.FSecondSkills[11] = {50, 5000};
  role.FSecondSkills[14] = {54, 5400};
  // Literacy and trade have fields of their own and follow the skill entries as rows 4 and 5 of
  // the second list.
  role.FLiteracyLevel = 3, role.FLiteracyExp = 30, role.FTradeLevel = 4, role.FTradeExp = 40;
  players.Find(7)->SecondName = "小侠";
  sheet->Refresh();
  const std::vector<std::pair<Tqm_FixedLabel*, std::string>> cases = {
      {sheet->RoleName, "李逍遥"},
      {sheet->SexValue, "女"},
      {sheet->BirthdayValue, "3月14日"},
      {sheet->NicknameValue, "小侠"},
      {sheet->BasicValues[0], "80/120"},
      {sheet->BasicValues[1], "-5/900"},
      {sheet->BasicValues[2], "7/9"},
      {sheet->BasicValues[3], "300/400"},
      {sheet->LearnPointsValue, "12"},
      {sheet->KillingAuraValue, "-40"},
      {sheet->SatietyValue, "88"},
      {sheet->HydrationValue, "77"},
      {sheet->WeaponStrengthValue, "15"},
      {sheet->ArmourStrengthValue, "16"},
      {sheet->AttributeValues[0], "4000000000"},
      {sheet->AttributeValues[1], "21"},
      {sheet->AttributeValues[6], "26"},
      {sheet->AttributeValues[8], "99"},
      {sheet->RelationValues[0], "无"},
      {sheet->RelationValues[1], "无"},
      {sheet->RelationValues[2], "无"},
      {sheet->RelationValues[3], "无"},
      {sheet->RelationTitles[13], "无"},
      {sheet->RelationValues[6], "无"},
      {sheet->RelationValues[9], "4"},
      {sheet->RelationValues[10], "3000000000"},
      {sheet->RelationValues[11], "-120"},
      {sheet->PartnerValues[0], "5"},
      {sheet->PartnerValues[1], "6"},
      {sheet->PartnerValues[2], "无"},
      {sheet->PartnerValues[3], "有"},
      {sheet->PartnerValues[4], "33"},
      {sheet->WorkNames[1], "伐木"},
      {sheet->WorkLevels[1], "9"},
      {sheet->WorkProfs[1], "900"},
      {sheet->WorkNames[7], "打铁"},
      {sheet->WorkProfs[11], "-1"},
      {sheet->BasicSkillLevels1[0], "40"},
      {sheet->BasicSkillProfs1[10], "4100"},
      {sheet->BasicSkillLevels2[0], "50"},
      {sheet->BasicSkillProfs2[3], "5400"},
      {sheet->BasicSkillLevels2[4], "3"},
      {sheet->BasicSkillProfs2[5], "40"},
  };
  for (const auto& [label, text] : cases) EXPECT_EQ(label->Caption, text) << text;
  // After a refresh the load stored in the role has to agree with what GetLoad works out.
  EXPECT_EQ(role.FLoad, role.GetLoad());
  // Without a sect no value is coloured.
  EXPECT_EQ(sheet->RelationValues[11]->TextColor, 0xFFFF);
  // An unknown sex code leaves the label as it was.
  role.FSex = 7;
  sheet->Refresh();
  EXPECT_EQ(sheet->SexValue->Caption, "女");
}

TEST_F(SheetValuesTest, SectAndOrganisationRows) {
  Tqm_Faction* shaolin = sects.FindSect(10);
  ASSERT_NE(shaolin, nullptr);
  shaolin->Name = "少林寺达摩院藏经阁罗汉堂";  // 24 bytes
  shaolin->PostHolders[4] = 7;                  // post 3: a post is no grade
  role.SetOwnSchool(10);
  // This adds the suffix that overruns the label. In double-byte text the name's 24 bytes, the
  // bracket and two characters make 29; one more character would make 31, past the limit of 30.
  role.LifelongNpcSchool = 1;
  // For sect 10 the value 2000 already breaks the rule and turns 0xF800, as does -300 below. The 2
  // in FPkValue is one short of the limit and stays 0xFFFF.
  role.FShaQi = 2000;
  role.FGoodEvil = -300;
  role.FPkValue = 2;
  role.FRankByte = 12;
  role.FAttr74 = 345;
  role.FSpouse = 31;
  RoleBonds.SpouseName = "赵灵儿";
  role.SetOwnOrgId(77);  // not in the table
  sheet->Refresh();
  // Cut at 30 bytes, but never through a double-byte character.
  EXPECT_EQ(sheet->RelationValues[2]->Caption, "少林寺达摩院藏经阁罗汉堂(终身");
  EXPECT_EQ(sheet->RelationValues[3]->Caption, "无");
  EXPECT_EQ(sheet->RelationTitles[13]->Caption, "佛法");
  EXPECT_EQ(sheet->RelationValues[4]->Caption, "12");
  EXPECT_EQ(sheet->RelationValues[5]->Caption, "345");
  EXPECT_EQ(sheet->RelationValues[0]->Caption, "赵灵儿");
  EXPECT_EQ(sheet->KillingAuraValue->TextColor, 0xF800);
  EXPECT_EQ(sheet->RelationValues[9]->TextColor, 0xFFFF);
  EXPECT_EQ(sheet->RelationValues[11]->TextColor, 0xF800);
  EXPECT_EQ(sheet->RelationValues[6]->Caption, "");  // unknown organisation: left as it was
  // A known organisation: its name, the member's rank and the title "无".
  const int32_t slot = orgs.AddSlot(77);
  Tqm_Organization* org = orgs.Items(slot);
  org->Name = "天下会";
  // Member id 7 is the own character and 2 the rank, which the sheet writes as 二阶.
  org->Members[2] = {7, 2};
  role.SetOwnSchool(250);  // a sect not in the table keeps its labels
  sheet->Refresh();
  EXPECT_EQ(sheet->RelationValues[6]->Caption, "天下会");
  EXPECT_EQ(sheet->RelationValues[7]->Caption, "二阶");
  EXPECT_EQ(sheet->RelationValues[8]->Caption, "无");
  EXPECT_EQ(sheet->RelationValues[3]->Caption, "无");
  // FShaQi is still 2000, but sect 250 has no rule, so the colour must be set back and not only
  // left from the refresh before.
  EXPECT_EQ(sheet->KillingAuraValue->TextColor, 0xFFFF);
}

TEST_F(SheetValuesTest, PregnancyStatesAndTheirDates) {
  role.PregnantSince = At(2009, 3, 7, 8, 5);
  role.FStatus[1] = 1;
  sheet->Refresh();
  EXPECT_EQ(sheet->StateList, (std::vector<int32_t>{1, 103, 104}));
  EXPECT_EQ(sheet->StateLines[1]->Caption, "怀孕中");
  // Month and day are written without leading zeros, hour and minute with two digits.
  EXPECT_EQ(sheet->StateLines[2]->Caption, "(2009/3/7,08:05,开始怀孕)");
  role.PregnancyAllowedAt = At(2010, 12, 25, 23, 59);
  role.FStatus[1] = 0;
  sheet->Refresh();
  EXPECT_EQ(sheet->StateList, (std::vector<int32_t>{103, 104, 105}));
  EXPECT_EQ(sheet->StateLines[2]->Caption, "(可怀孕时间:2010/12/25,23:59)");
}

// The pet's bonus is shown beside the level and not added into it, so level 30 reads 30+3 in
// another colour.
TEST_F(SheetValuesTest, TheSwiftPetAddsToTheMovementSkill) {
  role.FSecondSkills[7].Level = 30;
  men.OwnMan->PetKind = 52008;
  sheet->Refresh();
  EXPECT_EQ(sheet->BasicSkillLevels1[7]->Caption, "30+3");
  EXPECT_EQ(sheet->BasicSkillLevels1[7]->TextColor, 0xFFE0);
  // Another pet kind gives no bonus. The same label must lose both the suffix and the colour on
  // the next refresh.
  men.OwnMan->PetKind = 52003;
  sheet->Refresh();
  EXPECT_EQ(sheet->BasicSkillLevels1[7]->Caption, "30");
  EXPECT_EQ(sheet->BasicSkillLevels1[7]->TextColor, 0xFFFF);
}

TEST_F(SheetValuesTest, TheMerchantSheetStepsThroughFourPages) {
  merchant->SetVisible(true);
  merchant->Refresh();
  // The refresh before this has set the arrows, on which both loops depend. Each loop ends only
  // when its arrow hides.
  std::vector<int> pages{merchant->Page};
  while (merchant->RightArrow->Visible) {
    merchant->NextPage();
    pages.push_back(merchant->Page);
  }
  EXPECT_FALSE(merchant->RightArrow->Visible);
  while (merchant->LeftArrow->Visible) {
    merchant->PrevPage();
    pages.push_back(merchant->Page);
  }
  EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 3, 2, 1, 0}));
  EXPECT_TRUE(merchant->RightArrow->Visible);
  // After the walk back to page 0 the widgets of the other three pages must all be hidden again.
  for (int p = 0; p < Tqm_InfoForm2::kPages; ++p)
    for (const Tqm_GrBasic* w : merchant->PageGroups[static_cast<size_t>(p)]) EXPECT_EQ(w->Visible, p == 0);
}

// The merchant's sheet has one line and shows the final entry of the state list. States 13 and 14
// are listed as 14, 13, so the text of 13 wins; a pregnancy ends the list with its date.
TEST_F(SheetValuesTest, TheMerchantStateLineShowsTheLastState) {
  struct Case {
    const char* name;
    std::vector<int> words;
    bool pregnant;
    std::string commonGuard;
    std::string line;
  };
  const Case cases[] = {
      {"nothing", {}, false, "", ""},
      {"drunk and pregnant", {1}, true, "", "(2009/3/7,08:05,开始怀孕)"},
      {"both poisons", {13, 14}, false, "", "中毒程度 1"},
      {"guarded", {2}, false, "抗一般毒", "抗一般毒"},
  };
  for (const Case& c : cases) {
    role = Tqm_Role();
    for (int w : c.words) role.FStatus[static_cast<size_t>(w)] = 1;
    // A date of 0 means not pregnant.
    role.PregnantSince = c.pregnant ? At(2009, 3, 7, 8, 5) : 0;
    // The guard text is set on the attribute sheet, yet the merchant's sheet has to show it after
    // its own refresh.
    sheet->CommonPoisonGuard = c.commonGuard;
    merchant->Refresh();
    EXPECT_EQ(merchant->StateLine->Caption, c.line) << c.name;
  }
}

TEST_F(SheetValuesTest, TheMerchantSheetsValues) {
  role.FMoney = 500, role.FFame = 7, role.FWorldExp = 8, role.FPlayCoins = 9;
  role.FTradeLevel = 1, role.FTradeExp = 10, role.StallLevel = 2, role.StallExp = 20;
  role.AlchemyLevel = 3, role.AlchemyExp = 30;
  // An unknown id and no id differ: 55 leaves the organisation rows as they were, here still
  // empty, while the 0 set later writes 无 into them.
  role.SetOwnOrgId(55);  // unknown: the organisation rows stay empty
  merchant->Refresh();
  const std::vector<std::pair<Tqm_FixedLabel*, std::string>> cases = {
      {merchant->RoleName, "李逍遥"},      {merchant->AttributeValues[0], "500"},
      {merchant->AttributeValues[8], "7"}, {merchant->AttributeValues[9], ""},
      {merchant->AttributeValues[12], "8"}, {merchant->AttributeValues[13], "9"},
      {merchant->SkillLevels[0], "1"},
      {merchant->SkillProfs[0], "10"},     {merchant->SkillLevels[1], "2"},
      {merchant->SkillProfs[1], "20"},     {merchant->SkillLevels[2], "3"},
      {merchant->SkillProfs[2], "30"},
  };
  for (const auto& [label, text] : cases) EXPECT_EQ(label->Caption, text) << text;
  role.SetOwnOrgId(0);
  merchant->Refresh();
  EXPECT_EQ(merchant->AttributeValues[9]->Caption, "无");
  EXPECT_EQ(merchant->AttributeValues[11]->Caption, "无");
}

// The steps run on one sheet and build on each other, so their order matters. A note appears only
// when a guard starts or ends.
TEST_F(SheetValuesTest, PoisonResistancesBecomeStatesWithTheirNotes) {
  Tqm_NoteForm log;
  globals.Set(qm_NoteForm, &log);
  Tqm_StageCtrl stage{nullptr};
  struct Step {
    uint8_t kind, phase;
    std::string common, item, note;
  };
  // Kind 0 is the common guard; any other kind here is the item guard, with the number as the
  // grade in its text. Going from 3 to 5 replaces the text without a note, and ending with kind 2
  // still clears grade 5.
  const Step steps[] = {
      {0, 1, "抗一般毒", "", "抗一般毒药效状态"},
      {0, 1, "抗一般毒", "", ""},  // already on: no second note
      {3, 1, "抗一般毒", "抗3等级物品毒", "抗物品毒药效状态"},
      {5, 1, "抗一般毒", "抗5等级物品毒", ""},
      {0, 3, "抗一般毒", "抗5等级物品毒", ""},  // another phase changes nothing
      {0, 2, "", "抗5等级物品毒", "抗一般毒药效结束"},
      {0, 2, "", "抗5等级物品毒", ""},
      {2, 2, "", "", "抗物品毒药效结束"},
  };
  for (const Step& s : steps) {
    // Cleared for each step, so that a silent step cannot pick up the note of an earlier one.
    log.Notices.clear();
    // Built from a list of two chars, which keeps a zero kind byte; a C string would end there.
    OnPoisonResistance(std::string{static_cast<char>(s.kind), static_cast<char>(s.phase)});
    EXPECT_EQ(sheet->CommonPoisonGuard, s.common) << int(s.kind) << "/" << int(s.phase);
    EXPECT_EQ(sheet->ItemPoisonGuard, s.item) << int(s.kind) << "/" << int(s.phase);
    EXPECT_EQ(log.Notices.empty() ? std::string() : log.Notices.back().text, s.note);
  }
  // A message of one byte has no phase, and the handler has to throw instead of taking a default.
  EXPECT_THROW(OnPoisonResistance(std::string(1, '\0')), TFieldError);
}

}  // namespace infoform_values_test
