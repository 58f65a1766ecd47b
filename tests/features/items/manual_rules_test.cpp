// Which secret manuals the own role may read: the tiers of the attribute
// manuals, the online-time manuals, the largest-experience manual and the
// school and prior-skill requirements of the manual skills.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "features/items/item_rules.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "world/qm_role.h"

namespace manualrulestest {

using ItemUnit::ItemUsableByRules;
using ItemUnit::ManualPrerequisiteMet;

// One learnt skill as the tests write it, before Learn or LearnReversed gives it a slot.
struct Learnt {
  uint16_t id;
  uint16_t level;
};

// Holds the role that the rules read through qm_Role1 and the values behind the two online-time
// hooks. Tests set attributes, school, basic skills and learnt skills with the helpers, then ask
// for a manual's level, where 0 means refused. State carries over between the steps of a test, so
// a step that relies on an earlier value must not reset it.
class ManualRules : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(qm_Role1, &role);
    // The hooks are saved before they are replaced below, so that Restore can put the former ones
    // back.
    globals.Keep(ItemRuleHooks);
    globals.Set(qm_StageCtrl, nullptr);
    ItemRuleHooks.OnlineTime = [this] { return onlineTime; };
    ItemRuleHooks.OnlineTimeWaived = [this] { return waived; };
  }
  // Runs before the fixture's members are destroyed, so qm_Role1 stops pointing at role while role
  // still exists.
  void TearDown() override { globals.Restore(); }

  // The skills, the first in slot 0, the second in slot 49, the rest after slot 0.
  void Learn(std::initializer_list<Learnt> skills) {
    // Each call starts from an empty skill table, so nothing learnt earlier can meet a requirement
    // by accident.
    role.FSkills = {};
    size_t k = 0;
    for (const Learnt& s : skills) {
      // Slots run 0, 49, 1, 2 and so on. A pair therefore sits at both ends of the table, and a
      // search that stops early would miss the second skill.
      const size_t slot = k == 1 ? 49 : k == 0 ? 0 : k - 1;
      role.FSkills[slot].SkillId = s.id;
      role.FSkills[slot].Level = s.level;
      ++k;
    }
  }
  // The same skills in the opposite slot order.
  void LearnReversed(std::initializer_list<Learnt> skills) {
    role.FSkills = {};
    size_t slot = 49;
    for (const Learnt& s : skills) {
      role.FSkills[slot].SkillId = s.id;
      role.FSkills[slot].Level = s.level;
      // Slots run 49, 29, 9, so the list may hold three skills at most; a fourth would wrap the
      // unsigned slot far outside the table.
      slot -= 20;
    }
  }
  // Overwrites all seven attributes, so a 0 in a call really clears that attribute. The order is
  // strength, courage, insight, fortune, composure, alertness, constitution.
  void Attrs(uint8_t str, uint8_t cou, uint8_t ins, uint8_t fortune, uint8_t com, uint8_t agi, uint8_t con) {
    role.FArmStrength = str;
    role.FCourage = cou;
    role.FComprehension = ins;
    role.FFortune = fortune;
    role.FComposure = com;
    role.FAlertness = agi;
    role.FConstitution = con;
  }
  // The level is the school skill's level, kept in FRankByte; rules that ask for it compare with
  // 100 in these tests.
  void School(uint16_t school, uint8_t level) {
    role.SetOwnSchool(school);
    role.FRankByte = level;
  }
  // Basic skills are numbered from 1 but stored from 0, so Basic(12, 130) writes entry 11. Other
  // entries keep their levels, and skill must be at least 1.
  void Basic(int skill, uint16_t level) { role.FSecondSkills[static_cast<size_t>(skill - 1)].Level = level; }

  Tqm_Role role;
  int32_t onlineTime = 0;
  // While true, a short online time does not block the attribute manuals; the online-time manuals
  // check it regardless.
  bool waived = true;  // as the main window sets its flags
  test_support::SavedGlobals globals;
};

// The role is raised far above the usual minimums, so a 0 comes from the id and not from a missing
// requirement. Several ids lie right beside real manuals, such as 33611 before 33612 and 57981
// after 57980, which catches a range that is one too wide.
TEST_F(ManualRules, IdsOutsideTheManualsYieldNothing) {
  Attrs(255, 255, 255, 255, 255, 255, 255);
  role.FCombatExp = 4000000000u;
  role.FWorldExp = 4000000000u;
  role.FGelded = 1;
  role.ThirdTransformMark = 1;
  onlineTime = 1000000;
  for (int b = 1; b <= 15; ++b) Basic(b, 300);
  for (uint16_t id : {0, 1, 33611, 33616, 33617, 33703, 33854, 33855, 57966, 57981, 58667, 58679, 65535})
    EXPECT_EQ(ItemUsableByRules(id), 0) << id;
  // The same role reads an online-time manual and the experience manual.
  EXPECT_EQ(ItemUsableByRules(33612), 200);
  EXPECT_EQ(ItemUsableByRules(33852), 1);
}

// Manual 58668 (skill 5508): tier 2 gives 180 where tier 1's prior skills
// are missing and Courage and Constitution reach 33.
TEST_F(ManualRules, Manual58668TiersByCourageConstitutionAndPriorSkill) {
  // With the prior skill, Courage and Constitution of 30 are enough: Fortune 60 gives 200 and 55
  // gives 150. Without it, 33 in both and Fortune 60 give 180. The last row fails because Fortune
  // 55 is too low for 180 and the 150 tier needs the prior skill as well.
  struct Case {
    uint8_t courage, constitution, fortune;
    bool priorSkill;
    uint16_t level;
  } cases[] = {
      {30, 30, 60, true, 200},  {33, 33, 60, false, 180}, {40, 40, 60, false, 180}, {32, 33, 60, false, 0},
      {33, 32, 60, false, 0},   {30, 30, 60, false, 0},   {30, 30, 55, true, 150},  {30, 30, 49, true, 0},
      {33, 33, 55, false, 0},
  };
  role.FCombatExp = 80000000;
  role.FWorldExp = 100000;
  Basic(12, 130);
  for (const Case& c : cases) {
    Attrs(40, c.courage, 0, c.fortune, 0, 45, c.constitution);
    // The missing case learns 3617, a neighbouring id at the same level, so the rule must match
    // the exact skill. Both branches are uint16_t because a plain int chosen at run time would be
    // a narrowing error inside the braces.
    Learn({{c.priorSkill ? uint16_t{3616} : uint16_t{3617}, 200}});
    EXPECT_EQ(ItemUsableByRules(58668), c.level)
        << int(c.courage) << " " << int(c.constitution) << " " << int(c.fortune) << " " << c.priorSkill;
  }
  // Each shared condition alone refuses every tier.
  Attrs(40, 33, 0, 60, 0, 45, 33);
  Learn({{3616, 200}});
  // Shows that the role qualifies before single values are lowered. Each value is put back before
  // the next is lowered, so every 0 below has one cause.
  ASSERT_EQ(ItemUsableByRules(58668), 200);
  role.FCombatExp = 79999999;
  EXPECT_EQ(ItemUsableByRules(58668), 0);
  role.FCombatExp = 80000000;
  role.FWorldExp = 99999;
  EXPECT_EQ(ItemUsableByRules(58668), 0);
  role.FWorldExp = 100000;
  Basic(12, 129);
  EXPECT_EQ(ItemUsableByRules(58668), 0);
}

// Insight is a ceiling here, not a minimum: up to 25 gives 200, 26 to 28 gives 150, and 29 or more
// gives nothing. The other attributes stay fixed at values good enough for 200.
TEST_F(ManualRules, Manual58669BoundsInsightFromAbove) {
  Attrs(60, 0, 0, 50, 0, 0, 55);
  role.FCombatExp = 50000000;
  role.FWorldExp = 50000;
  Basic(12, 130);
  School(26, 100);
  Learn({{2626, 200}});
  const std::pair<uint8_t, uint16_t> cases[] = {{0, 200}, {25, 200}, {26, 150}, {28, 150}, {29, 0}, {200, 0}};
  for (const auto& [insight, level] : cases) {
    role.FComprehension = insight;
    EXPECT_EQ(ItemUsableByRules(58669), level) << int(insight);
  }
  // The school condition: another school, or a school skill below 100.
  role.FComprehension = 20;
  School(25, 100);
  EXPECT_EQ(ItemUsableByRules(58669), 0);
  School(26, 99);
  EXPECT_EQ(ItemUsableByRules(58669), 0);
}

// Strength 60 is content with a basic skill of 125, while strength 55 needs 130 and gives 150. At
// 129 the stronger role therefore still gets 200 and the weaker one nothing, so the basic skill
// cannot be checked once for both tiers.
TEST_F(ManualRules, Manual58675AcceptsALowerBasicSkillOnlyInTier1) {
  role.FWorldExp = 48000;
  School(25, 0);
  Learn({{2517, 200}});
  struct Case {
    uint8_t strength;
    uint16_t basic;
    uint16_t level;
  } cases[] = {{60, 124, 0}, {60, 125, 200}, {60, 129, 200}, {55, 129, 0}, {55, 130, 150}, {60, 130, 200}};
  for (const Case& c : cases) {
    Attrs(c.strength, 0, 0, 40, 0, 0, 50);
    Basic(12, c.basic);
    EXPECT_EQ(ItemUsableByRules(58675), c.level) << int(c.strength) << " " << c.basic;
  }
}

TEST_F(ManualRules, OnlineTimeBlocksOnlyTheOnlineManualsWhileTheFlagsWaiveIt) {
  // A role that meets tier 1 of manual 57980 (skill 5523, school 22).
  Attrs(60, 0, 0, 50, 0, 0, 40);
  role.FWorldExp = 60000;
  Basic(12, 130);
  School(22, 100);
  Learn({{2235, 200}});
  const uint16_t onlineManuals[] = {33612, 33614, 33704, 33706, 33708, 33818, 33853, 33857,
                                    33859, 57967, 57970, 57973, 57975, 57977, 57979};
  // The bound is inclusive: 215999 is too short and 216000 is enough. The waiver changes only the
  // attribute manual's answer, as the rows with online time 0 show.
  struct Case {
    int32_t online;
    bool waived;
    uint16_t attributeManual, onlineManual;
  } cases[] = {{0, true, 200, 0}, {215999, true, 200, 0}, {216000, true, 200, 200},
               {0, false, 0, 0},  {215999, false, 0, 0},  {216000, false, 200, 200}};
  for (const Case& c : cases) {
    onlineTime = c.online;
    waived = c.waived;
    EXPECT_EQ(ItemUsableByRules(57980), c.attributeManual) << c.online << " " << c.waived;
    for (uint16_t id : onlineManuals) EXPECT_EQ(ItemUsableByRules(id), c.onlineManual) << id << " " << c.online;
  }
  // Manual 57974 also needs the castration mark; 58676 needs it in both tiers.
  onlineTime = 216000;
  EXPECT_EQ(ItemUsableByRules(57974), 0);
  role.FGelded = 1;
  EXPECT_EQ(ItemUsableByRules(57974), 200);
  // Replaces the attributes and skills with a set that fits 58676. FGelded is still 1 from above,
  // and clearing it afterwards is the only change between the answers 200 and 0.
  Attrs(0, 30, 40, 0, 0, 50, 0);
  Basic(3, 130);
  role.FWorldExp = 48000;
  Learn({{3810, 200}});
  EXPECT_EQ(ItemUsableByRules(58676), 200);
  role.FGelded = 0;
  EXPECT_EQ(ItemUsableByRules(58676), 0);
}

TEST_F(ManualRules, TheExperienceManualNeedsTwoBillionAndTheThirdTransformation) {
  // The value 4000000000 does not fit a signed 32-bit integer; read as one it would be negative
  // and fail the bound, so the comparison must stay unsigned.
  struct Case {
    uint32_t exp;
    uint8_t mark;
    uint16_t level;
  } cases[] = {{1999999999u, 1, 0}, {2000000000u, 1, 1}, {2000000000u, 0, 0}, {4000000000u, 1, 1}};
  for (const Case& c : cases) {
    role.FCombatExp = c.exp;
    role.ThirdTransformMark = c.mark;
    EXPECT_EQ(ItemUsableByRules(33852), c.level) << c.exp << " " << int(c.mark);
  }
}

// The experience bounds read the role's u32 field: the stage controller's
// overflow count (two billion each) does not count.
TEST_F(ManualRules, ExperienceBoundsLeaveTheStageControllersUnitsOut) {
  Tqm_StageCtrl stage(nullptr);
  // Declared after stage, so it is destroyed first and the global no longer refers to stage when
  // stage goes away.
  test_support::ScopedGlobal guard(qm_StageCtrl, &stage);
  // One unit stands for two billion. If it were added, experience 0 would reach the bound of
  // manual 33852 and 79999999 would pass that of 58668, so both answers of 0 prove that it is left
  // out.
  stage.CombatExpUnits = 1;
  role.FCombatExp = 0;
  role.ThirdTransformMark = 1;
  EXPECT_EQ(ItemUsableByRules(33852), 0);
  // Manual 58668 asks 80 million in every tier.
  role.FWorldExp = 100000;
  Basic(12, 130);
  Attrs(40, 33, 0, 60, 0, 45, 33);
  Learn({{3616, 200}});
  role.FCombatExp = 79999999;
  EXPECT_EQ(ItemUsableByRules(58668), 0);
  role.FCombatExp = 80000000;
  EXPECT_EQ(ItemUsableByRules(58668), 200);
}

// (skill, tier, school, school skill level, learnt skills, answer): every
// case with two skills is also tried with the slots the other way round.
struct PrereqCase {
  uint16_t skill;
  uint8_t tier;
  uint16_t school;
  uint8_t schoolLevel;
  // An initializer_list does not own its elements. They last as long as the cases array only
  // because each row is written in braces directly in its initializer; a copy of a row must not
  // outlive that array.
  std::initializer_list<Learnt> skills;
  bool met;
};

// A tier's requirements stand on their own: 5503 accepts 3810 at 200 alone in tier 1 but not in
// tier 3, which wants 3810 at 150 together with 2311 at 170. A school can change them too: 5501
// asks no skill of school 20, but school 15 needs a school skill of 100 and 3869 at 180. Rows one
// level short, such as 199 or 79, fix the bounds as inclusive.
TEST_F(ManualRules, PrerequisitesBySchoolAndSkillsInAnySlotOrder) {
  const PrereqCase cases[] = {
      {5501, 1, 20, 0, {}, true},
      {5501, 3, 20, 0, {}, true},
      {5501, 1, 15, 100, {{3869, 180}}, true},
      {5501, 1, 19, 100, {{1526, 199}}, false},
      {5501, 1, 15, 99, {{3869, 180}}, false},
      {5501, 3, 19, 100, {{1523, 170}}, true},
      {5501, 1, 19, 100, {{1523, 170}}, false},
      {5510, 3, 26, 100, {{2621, 80}, {2620, 180}}, true},
      {5510, 3, 26, 100, {{2621, 80}}, false},
      {5510, 3, 26, 100, {{2620, 180}}, false},
      {5510, 3, 26, 100, {{2621, 79}, {2620, 180}}, false},
      {5510, 1, 26, 100, {{2621, 80}}, true},
      {5510, 1, 36, 100, {{4020, 200}}, true},
      {5510, 1, 22, 100, {{4020, 200}}, false},
      {5507, 1, 0, 0, {{3883, 200}, {3887, 200}}, true},
      {5507, 1, 0, 0, {{3883, 200}, {3887, 199}}, false},
      {5507, 1, 0, 0, {{3207, 170}}, true},
      {5507, 3, 0, 0, {{3883, 100}, {3887, 100}, {3205, 180}}, true},
      {5507, 3, 0, 0, {{3883, 100}, {3205, 180}}, false},
      {5507, 3, 0, 0, {{3883, 200}, {3887, 200}}, false},
      {5503, 1, 0, 0, {{3810, 200}}, true},
      {5503, 1, 0, 0, {{3810, 150}, {2311, 170}}, false},
      {5503, 3, 0, 0, {{3810, 150}, {2311, 170}}, true},
      {5503, 3, 0, 0, {{3810, 149}, {2311, 170}}, false},
      {5503, 3, 0, 0, {{3810, 200}}, false},
      {5504, 1, 25, 0, {{2517, 200}}, true},
      {5504, 3, 25, 0, {{2514, 170}}, true},
      {5504, 1, 25, 0, {{2514, 170}}, false},
      {5504, 1, 24, 100, {{2517, 200}}, false},
      {5521, 1, 33, 99, {{3305, 200}}, false},
      {5521, 1, 33, 100, {{3305, 200}}, true},
      {5521, 3, 34, 0, {{3305, 200}}, true},
      {5525, 1, 32, 100, {{3207, 170}}, true},
      {5525, 1, 33, 100, {{3207, 170}}, false},
      {5525, 1, 33, 100, {{3308, 180}}, true},
      {5532, 3, 0, 0, {{2727, 180}}, true},
      {5532, 3, 0, 0, {{2727, 179}}, false},
      {5506, 1, 0, 0, {{3305, 200}}, false},
      {5511, 1, 0, 0, {{3305, 200}}, false},
      {5520, 3, 0, 0, {{3305, 200}}, false},
  };
  for (const PrereqCase& c : cases) {
    School(c.school, c.schoolLevel);
    Learn(c.skills);
    EXPECT_EQ(ManualPrerequisiteMet(c.skill, c.tier), c.met) << c.skill << " tier " << int(c.tier);
    // A pair moves from slots 0 and 49 to 49 and 29, so its order in the table is swapped. A
    // single skill moves from the first slot to the last, and the answer must stay the same.
    LearnReversed(c.skills);
    EXPECT_EQ(ManualPrerequisiteMet(c.skill, c.tier), c.met) << c.skill << " tier " << int(c.tier) << " reversed";
  }
}

}  // namespace manualrulestest
